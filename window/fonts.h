// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The three fonts of the window, at their design sizes (points at 96 dpi).
QFont standardFont(); // every label but the title and the credits line
QFont titleFont();
QFont creditsFont();
