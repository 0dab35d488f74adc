// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// The loss: the secret is revealed below the board, where it stays until the next loss.
void Frmzorvanquil::epaonnistui()
{
    Lblfailed.show();
    closeBoard();
    const auto secret = v.secret();
    for (int p = 0; p < positionCount; ++p) {
        for (int k = 0; k < pegColorCount; ++k) {
            if (secret[p] == static_cast<float>(k)) {
                Lbloikein[p].setBackColor(colorTable[k]);
            }
        }
    }
}
