// SPDX-License-Identifier: MIT
#include "rules/counttext.h"
#include "rules/scoring.h"
#include "window/frmzorvanquil.h"

// Reads the submitted row back from the board and counts its exact matches.
void Frmzorvanquil::tarkistus()
{
    v.placeOk = 0;
    v.colorOk = 0;
    v.placeHit = {};
    v.colorHit = {};
    for (int i = 0; i < positionCount; ++i) {
        // The row has no black cell, so every cell has a code.
        if (const auto read = codeOfColor(Lblcolors[boardIndex(v.row, i + 1)].BackColor())) {
            v.guess[i] = *read;
        }
    }
    v.placeOk = markPlaceHits(v.secret(), v.guess, v.placeHit);
    tarkistus2();
}

// Shows both counts beside the row, then the win or the next step.
void Frmzorvanquil::tarkistus2()
{
    Lbl3[v.row - 1].setCaption(countText(v.placeOk));
    v.colorOk = static_cast<std::int16_t>(
        v.colorOk + markColorHits(v.secret(), v.guess, v.placeHit, v.colorHit));
    Lbl4[v.row - 1].setCaption(countText(v.colorOk));
    if (v.placeOk == positionCount) {
        valmis();
    } else {
        seuraava2();
    }
}
