// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// What a win and a loss share: nothing more can be played until the next "Start".
void Frmzorvanquil::closeBoard()
{
    for (FormLabel& selector : Lbl1) {
        selector.setEnabled(false);
    }
    Lblround.hide();
    for (FormLabel& entry : Lblmodel) {
        entry.hide();
    }
    for (FormLabel& hint : Lblclick) {
        hint.hide();
    }
}
