// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// After a row that did not win: the last row loses, any other moves on.
void Frmzorvanquil::seuraava2()
{
    if (v.row == rowCount) {
        epaonnistui();
    } else {
        seuraava();
    }
}
