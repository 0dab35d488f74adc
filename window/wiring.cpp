// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

#include <QAction>

// The seven bindings of events to procedures; nothing else reacts to anything.
// The window's load is the last step of its constructor.
void Frmzorvanquil::wireEvents()
{
    for (int i = 0; i < positionCount; ++i) {
        connect(&Lbl1[i], &FormLabel::Click, this, [this, i] { Lbl1_Click(i); });
    }
    for (int k = 0; k < pegColorCount; ++k) {
        connect(&Lblmodel[k], &FormLabel::Click, this, [this, k] { Lblmodel_Click(k); });
    }
    connect(&Lblround, &FormLabel::Click, this, &Frmzorvanquil::Lblround_Click);
    connect(Mnustart, &QAction::triggered, this, &Frmzorvanquil::Mnustart_Click);
    connect(Mnuend, &QAction::triggered, this, &Frmzorvanquil::Mnuend_Click);
    connect(&Timer1, &KernelTimer::timeout, this, &Frmzorvanquil::Timer1_Timer);
}
