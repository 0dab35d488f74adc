// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"
#include "window/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    Frmzorvanquil window;
    showCentred(window);
    return QApplication::exec();
}
