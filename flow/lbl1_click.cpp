// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// Chooses the position that the next palette click paints; the border marks it.
// As in Lblmodel_Click, an Index outside the array changes nothing.
void Frmzorvanquil::Lbl1_Click(int Index)
{
    if (Index >= 0 && Index < positionCount) {
        for (FormLabel& selector : Lbl1) {
            selector.setBorderStyle(Border::None);
        }
        Lbl1[Index].setBorderStyle(Border::Single);
        v.slot = static_cast<std::int16_t>(Index + 1);
    }
}
