// SPDX-License-Identifier: MIT
#include "support/oracle.h"

Score expectedScore(const Row& row, const Row& secret)
{
    Score score{0, 0};
    std::array<bool, 4> exact{};
    for (std::size_t p = 0; p < row.size(); ++p) {
        exact.at(p) = row.at(p) == secret.at(p);
        score.place += exact.at(p) ? 1 : 0;
    }
    for (std::size_t p = 0; p < row.size(); ++p) {
        bool held = false;
        for (std::size_t q = 0; q < secret.size(); ++q) {
            held = held || (!exact.at(q) && secret.at(q) == row.at(p));
        }
        score.color += !exact.at(p) && held ? 1 : 0;
    }
    return score;
}

QString countsAgainst(const Row& secret, const std::vector<Row>& rows,
                      const std::vector<Score>& shown)
{
    if (rows.size() != shown.size()) {
        return QStringLiteral("%1 rows played, %2 scored").arg(rows.size()).arg(shown.size());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Score expected = expectedScore(rows[i], secret);
        if (shown[i] != expected) {
            return QStringLiteral("row %1 (%2) shows PLACE OK %3, COLOR OK %4; against the secret "
                                  "(%5) it scores %6 and %7")
                .arg(i + 1)
                .arg(QString::fromLatin1(toText(rows[i])))
                .arg(shown[i].place)
                .arg(shown[i].color)
                .arg(QString::fromLatin1(toText(secret)))
                .arg(expected.place)
                .arg(expected.color);
        }
    }
    return {};
}
