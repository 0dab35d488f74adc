// SPDX-License-Identifier: MIT
#pragma once

#include "rules/colortable.h"

#include <array>
#include <cstdint>

// The window's form-level values. A value that was never assigned compares as 0
// everywhere it is read, so zero is how "unset" is held; in particular a game
// started before the first timer tick gets the all-white secret.
struct FormValues {
    std::int16_t row = 0;
    std::int16_t slot = 0;

    // Whole-number colour codes held as single-precision values.
    float draw1 = 0;
    float draw2 = 0;
    float draw3 = 0;
    float draw4 = 0;
    float secret1 = 0;
    float secret2 = 0;
    float secret3 = 0;
    float secret4 = 0;

    std::array<ColorCode, 4> guess{};
    std::int16_t placeOk = 0;
    std::int16_t colorOk = 0;
    std::array<std::int16_t, 4> placeHit{};
    std::array<std::int16_t, 4> colorHit{};
    std::int16_t emptyCount = 0;
    std::int16_t cellIndex = 0;

    [[nodiscard]] constexpr std::array<float, 4> secret() const
    {
        return {secret1, secret2, secret3, secret4};
    }
};
