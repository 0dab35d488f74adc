// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <array>

// The window as the player sees it, in pixels of the client area at scale 1. These are
// written down here once more, on purpose, rather than taken from the program's own
// design-time values: a wrong value there must show up as a difference on the screen.
namespace layout {

inline constexpr QSize client{660, 548};
inline constexpr int rows = 15;
inline constexpr int positions = 4;
inline constexpr int colors = 8;
inline constexpr int pitch = 24;
inline constexpr int cell = 17;

constexpr QRect square(int left, int top)
{
    return {left, top, cell, cell};
}

// Row r is 1..15, position p 1..4, palette entry k 0..7, hint j 0..3.
constexpr QRect selector(int p)
{
    return square(184 + pitch * (p - 1), 128);
}
constexpr QRect rowNumber(int r)
{
    return square(160, 152 + pitch * (r - 1));
}
constexpr QRect boardCell(int r, int p)
{
    return square(184 + pitch * (p - 1), 152 + pitch * (r - 1));
}
constexpr QRect placeCount(int r)
{
    return square(312, 152 + pitch * (r - 1));
}
constexpr QRect colorCount(int r)
{
    return square(408, 152 + pitch * (r - 1));
}
constexpr QRect answer(int p)
{
    return square(184 + pitch * (p - 1), 520);
}
constexpr QRect paletteEntry(int k)
{
    return square(560, 152 + pitch * k);
}
constexpr QRect hint(int j)
{
    return {536, 352 + 16 * j, 65, 17};
}
constexpr QRect enterRow(int r)
{
    return {56, 152 + pitch * (r - 1), 89, 17};
}

inline constexpr QRect placeHeader{280, 128, 81, 17};
inline constexpr QRect colorHeader{376, 128, 81, 17};
inline constexpr QRect winMessage{432, 152, 105, 17};
inline constexpr QRect lossMessage{288, 520, 89, 17};

// The whole area that the hints cover together (they overlap by one pixel).
inline constexpr QRect hints{536, 352, 65, 16 * 3 + 17};

// Peg colours by code, as the screen shows them (0xRRGGBB).
inline constexpr std::array<QRgb, colors> pegColor{
    0xFFFFFF, // 0 white
    0xFF0000, // 1 red
    0x0000FF, // 2 blue
    0xFFFF00, // 3 yellow
    0x00FF00, // 4 green
    0xFF00FF, // 5 magenta
    0x00FFFF, // 6 cyan
    0x808080, // 7 grey
};
inline const std::array<QString, colors> pegName{
    QStringLiteral("white"),  QStringLiteral("red"),   QStringLiteral("blue"),
    QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("magenta"),
    QStringLiteral("cyan"),   QStringLiteral("grey"),
};
inline const std::array<QString, 4> hintText{QStringLiteral("CLICK"), QStringLiteral("COLORS"),
                                             QStringLiteral("FOR"), QStringLiteral("CHOOSE!")};

} // namespace layout
