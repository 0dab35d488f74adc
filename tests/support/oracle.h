// SPDX-License-Identifier: MIT
#pragma once

// The scoring rule in closed form, written apart from the game's loops so that the two can
// be held against each other: exact matches, then the other row pegs whose colour the secret
// holds at a position that is not an exact match either (a secret peg is not used up).

#include "support/row.h"

#include <QString>

#include <vector>

struct Score {
    int place = -1; // -1: nothing shown
    int color = -1;
    bool operator==(const Score&) const = default;
};

Score expectedScore(const Row& row, const Row& secret);

// Rows played and the counts shown beside them, held against a secret: the first row whose
// counts the rule does not give, described; empty when every row agrees.
QString countsAgainst(const Row& secret, const std::vector<Row>& rows,
                      const std::vector<Score>& shown);
