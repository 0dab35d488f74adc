// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// A peg colour is named by its code 0..7; on the board it is a colour value in the
// 0x00BBGGRR layout (red in the low byte). Black is the empty cell and no code.

using ColorCode = std::int16_t;
using ColorValue = std::uint32_t;

enum class Peg : ColorCode { White, Red, Blue, Yellow, Green, Magenta, Cyan, Grey };

inline constexpr int pegColorCount = 8;
inline constexpr ColorValue black = 0x000000;

inline constexpr std::array<ColorValue, pegColorCount> colorTable{
    0xFFFFFF, // 0 white
    0x0000FF, // 1 red
    0xFF0000, // 2 blue
    0x00FFFF, // 3 yellow
    0x00FF00, // 4 green
    0xFF00FF, // 5 magenta
    0xFFFF00, // 6 cyan
    0x808080, // 7 grey
};

constexpr ColorCode code(Peg peg)
{
    return static_cast<ColorCode>(peg);
}

constexpr ColorValue colorOf(Peg peg)
{
    return colorTable.at(static_cast<std::size_t>(peg));
}

// Exact equality only, tried in code order; black and any other value have no code.
constexpr std::optional<ColorCode> codeOfColor(ColorValue value)
{
    for (ColorCode k = 0; k < pegColorCount; ++k) {
        if (colorTable.at(static_cast<std::size_t>(k)) == value) {
            return k;
        }
    }
    return std::nullopt;
}

// The colours by name, in code order: how the board is read out to a player who cannot see it.
inline constexpr std::array<const char*, pegColorCount> colorNames{
    "white", "red", "blue", "yellow", "green", "magenta", "cyan", "grey",
};
