// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// The win. Board, counts and borders stay as they are until the next "Start".
void Frmzorvanquil::valmis()
{
    Lblready.show();
    closeBoard();
}
