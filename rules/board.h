// SPDX-License-Identifier: MIT
#pragma once

// The board as the logic addresses it: 15 rows of 4 positions, row 1 at the top.

inline constexpr int rowCount = 15;
inline constexpr int positionCount = 4;
inline constexpr int cellCount = rowCount * positionCount;

// Row r (1..15), position p (1..4) is board cell 4 * (r - 1) + (p - 1): the Lblcolors index.
constexpr int boardIndex(int row, int position)
{
    return positionCount * (row - 1) + (position - 1);
}
