// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// The window's load: the first row and the first position. Everything else the player
// sees at the start comes from the controls' design-time values.
void Frmzorvanquil::Form_Load()
{
    v.row = 1;
    v.slot = 1;
}
