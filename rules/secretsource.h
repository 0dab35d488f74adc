// SPDX-License-Identifier: MIT
#pragma once

#include "rules/colortable.h"

#include <cstdint>
#include <random>

// Maps a uniform value 0 <= r < 1 onto a colour code: each code takes an eighth of the range.
// Multiplying by 8 is exact, and for r >= 0 dropping the fraction is the floor.
constexpr ColorCode codeFromUniform(float r)
{
    return static_cast<ColorCode>(r * static_cast<float>(pegColorCount));
}

// The top 24 bits of a 32-bit word as a float in [0, 1): exact, and never 1.0
// (a float distribution may round up to 1.0, which would be code 8).
constexpr float uniformFromBits(std::uint32_t bits)
{
    constexpr float scale = 1.0F / 16777216.0F; // 2^-24
    return static_cast<float>(bits >> 8U) * scale;
}

// The pseudo-random source of the secret. It is never seeded: every run starts from the
// same fixed state, and only the number of values drawn so far tells one secret from another.
class SecretSource {
public:
    float next() { return uniformFromBits(static_cast<std::uint32_t>(engine())); }

private:
    std::mt19937 engine; // default state: the standard's fixed seed
};
