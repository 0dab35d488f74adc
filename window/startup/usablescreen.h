// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why the window cannot be shown here, in one line for the player, or empty when it can:
// there is no screen at all, or the screen has too few colours for the eight pegs.
QString unusableScreen();
