// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

// Every tick draws four fresh codes; "Start" takes whatever they hold at that moment.
// It runs up to a thousand times a second, so it touches no control.
void Frmzorvanquil::Timer1_Timer()
{
    v.draw1 = codeFromUniform(generator.next());
    v.draw2 = codeFromUniform(generator.next());
    v.draw3 = codeFromUniform(generator.next());
    v.draw4 = codeFromUniform(generator.next());
}
