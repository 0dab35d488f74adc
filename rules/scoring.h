// SPDX-License-Identifier: MIT
#pragma once

#include "rules/colortable.h"

#include <array>
#include <cstdint>

// The row scoring rule. An exact match takes its secret position out of the colour
// matching, but a colour match uses nothing up: one secret peg may account for several
// pegs of the row, and each row peg counts at most once.

using Secret = std::array<float, 4>;
using Guess = std::array<ColorCode, 4>;
using Hits = std::array<std::int16_t, 4>;

// Marks exact matches in placeHit (which must come in cleared) and returns their number.
constexpr std::int16_t markPlaceHits(const Secret& secret, const Guess& guess, Hits& placeHit)
{
    std::int16_t count = 0;
    for (std::size_t p = 0; p < 4; ++p) {
        if (secret.at(p) == static_cast<float>(guess.at(p))) {
            ++count;
            placeHit.at(p) = 1;
        }
    }
    return count;
}

// Marks colour matches in colorHit (which must come in cleared) and returns their number:
// each row position p against the other secret positions q in ascending order.
constexpr std::int16_t markColorHits(const Secret& secret, const Guess& guess, const Hits& placeHit,
                                     Hits& colorHit)
{
    std::int16_t count = 0;
    for (std::size_t p = 0; p < 4; ++p) {
        for (std::size_t q = 0; q < 4; ++q) {
            if (q != p && secret.at(q) == static_cast<float>(guess.at(p)) && placeHit.at(p) == 0 &&
                placeHit.at(q) == 0 && colorHit.at(p) == 0) {
                ++count;
                colorHit.at(p) = 1;
            }
        }
    }
    return count;
}
