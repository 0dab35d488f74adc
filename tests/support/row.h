// SPDX-License-Identifier: MIT
#pragma once

// A row of four pegs, positions 1 to 4: what a test plays, and a secret.

#include "rules/colortable.h"
#include "rules/formvalues.h"

#include <QByteArray>
#include <QTest>

#include <array>

using Row = std::array<Peg, 4>;

// The peg of a whole-number colour code, held as a form-level value or read off the screen.
constexpr Peg pegOf(float code)
{
    return static_cast<Peg>(static_cast<ColorCode>(code));
}

Row secretOf(const FormValues& v);

// "red, blue, white, grey"
QByteArray toText(const Row& row);

namespace QTest {
template <> inline char* toString(const Row& t)
{
    return qstrdup(toText(t).constData());
}
} // namespace QTest
