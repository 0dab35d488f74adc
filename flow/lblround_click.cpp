// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// "ENTER ROW": a row with an empty (black) cell is ignored without a word.
void Frmzorvanquil::Lblround_Click()
{
    v.emptyCount = 0;
    for (int k = 0; k < positionCount; ++k) {
        if (Lblcolors[boardIndex(v.row, k + 1)].BackColor() == black) {
            ++v.emptyCount;
        }
    }
    if (v.emptyCount == 0) {
        tarkistus();
    }
}
