#include "window/frmzorvanquil.h"

// Paints the selected position of the current row with palette entry Index's colour.
// The selection stays, so a second click repaints the same cell.
void Frmzorvanquil::Lblmodel_Click(int Index)
{
    v.cellIndex = static_cast<std::int16_t>(cellIndex(v.row, v.slot));
    if (Index >= 0 && Index < pegColorCount) {
        Lblcolors[v.cellIndex].setBackColor(colorTable[Index]);
    }
}
