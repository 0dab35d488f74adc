// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// A count as the board shows it: a place kept for the sign, then the digit (" 0" .. " 4").
inline QString countText(int count)
{
    return QLatin1Char(' ') + QString::number(count);
}
