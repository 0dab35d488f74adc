#include "flow/game_end.h"

#include "window/frmzorvanquil.h"

void closeBoard(Frmzorvanquil& form)
{
    for (FormLabel& selector : form.Lbl1) {
        selector.setEnabled(false);
    }
    form.Lblround.hide();
    for (FormLabel& entry : form.Lblmodel) {
        entry.hide();
    }
    for (FormLabel& hint : form.Lblclick) {
        hint.hide();
    }
}
