// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

#include <QCoreApplication>

// "Quit": leave the event loop at once; nothing is asked and nothing is saved.
void Frmzorvanquil::Mnuend_Click()
{
    QCoreApplication::quit();
}
