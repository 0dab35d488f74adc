// SPDX-License-Identifier: MIT
#include "window/designtime.h"
#include "window/frmzorvanquil.h"

// "Start": takes the four draws of the last tick as the secret and lays out row 1 of a
// fresh game, whatever state the board is in. The answer row keeps the last lost secret.
void Frmzorvanquil::Mnustart_Click()
{
    announcer.say(QStringLiteral("New game"));
    v.secret1 = v.draw1;
    v.secret2 = v.draw2;
    v.secret3 = v.draw3;
    v.secret4 = v.draw4;
    Lblround.show();
    Lblround.setTop(design::boardTop);
    for (FormLabel& cell : Lblcolors) {
        cell.setBackColor(black);
    }
    v.row = 1;
    v.slot = 1;
    Lbl1[0].setBorderStyle(Border::Single);
    for (int i = 1; i < positionCount; ++i) {
        Lbl1[i].setBorderStyle(Border::None);
    }
    for (int i = 0; i < rowCount; ++i) {
        Lbl2[i].setBorderStyle(Border::None);
        Lbl3[i].setCaption(QString());
        Lbl4[i].setCaption(QString());
    }
    Lbl2[0].setBorderStyle(Border::Single);
    for (FormLabel& selector : Lbl1) {
        selector.setEnabled(true);
    }
    for (FormLabel& entry : Lblmodel) {
        entry.show();
    }
    for (FormLabel& hint : Lblclick) {
        hint.show();
    }
    Lblready.hide();
    Lblfailed.hide();
}
