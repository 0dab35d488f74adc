// SPDX-License-Identifier: MIT
#include "window/designtime.h"
#include "window/frmzorvanquil.h"

// Makes the next row current. The selected position carries over to it.
void Frmzorvanquil::seuraava()
{
    Lblround.setTop(Lblround.Top() + design::rowPitch);
    ++v.row;
    for (FormLabel& number : Lbl2) {
        number.setBorderStyle(Border::None);
    }
    Lbl2[v.row - 1].setBorderStyle(Border::Single);
}
