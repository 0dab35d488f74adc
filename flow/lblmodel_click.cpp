// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// Paints the selected position of the current row with palette entry Index's colour.
// The selection stays, so a second click repaints the same cell. An Index outside the
// palette paints nothing, as Lbl1_Click ignores one outside the selectors.
void Frmzorvanquil::Lblmodel_Click(int Index)
{
    v.cellIndex = static_cast<std::int16_t>(boardIndex(v.row, v.slot));
    if (Index >= 0 && Index < pegColorCount) {
        Lblcolors[v.cellIndex].setBackColor(colorTable[Index]);
    }
}
