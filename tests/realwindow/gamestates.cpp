// SPDX-License-Identifier: MIT
#include "gamestates.h"

#include "gamerun.h"
#include "layout.h"
#include "support/oracle.h"

#include <QStringList>

#include <algorithm>

// The eight palette entries blank, as while they are hidden; what names the entry (%1).
QString paletteBlank(const Screen& s, const QString& what)
{
    for (int k = 0; k < layout::colors; ++k) {
        if (QString problem = s.blank(layout::paletteEntry(k), what.arg(k)); !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

// Nothing but what the window shows before any "Start".
QString beforeStart(const Screen& s, const QFont& font)
{
    using namespace layout;
    for (int p = 1; p <= positions; ++p) {
        const QString what = QStringLiteral("position selector %1 at start").arg(p);
        if (QString problem = firstProblem(
                {p == 1 ? s.bordered(selector(p), what) : s.unbordered(selector(p), what),
                 s.shows(selector(p), QString::number(p), font, what),
                 s.blank(answer(p), QStringLiteral("answer row, position %1, at start").arg(p))});
            !problem.isEmpty()) {
            return problem;
        }
    }
    for (int r = 1; r <= rows; ++r) {
        const QString what = QStringLiteral("row number %1 at start").arg(r);
        if (QString problem = firstProblem(
                {r == 1 ? s.bordered(rowNumber(r), what) : s.unbordered(rowNumber(r), what),
                 s.shows(rowNumber(r), QString::number(r), font, what),
                 s.blank(placeCount(r), QStringLiteral("PLACE OK count of row %1 at start").arg(r)),
                 s.blank(colorCount(r),
                         QStringLiteral("COLOR OK count of row %1 at start").arg(r))});
            !problem.isEmpty()) {
            return problem;
        }
        for (int p = 1; p <= positions; ++p) {
            if (QString problem = s.blank(
                    boardCell(r, p), QStringLiteral("row %1, position %2 at start").arg(r).arg(p));
                !problem.isEmpty()) {
                return problem;
            }
        }
    }
    if (QString problem = paletteBlank(s, QStringLiteral("hidden palette entry %1"));
        !problem.isEmpty()) {
        return problem;
    }
    return firstProblem(
        {s.shows(placeHeader, QStringLiteral("PLACE OK"), font, QStringLiteral("header")),
         s.shows(colorHeader, QStringLiteral("COLOR OK"), font, QStringLiteral("header")),
         s.blank(hints, QStringLiteral("hidden hints")),
         s.blank(enterRow(1), QStringLiteral("hidden ENTER ROW")),
         s.blank(winMessage, QStringLiteral("hidden win message")),
         s.blank(lossMessage, QStringLiteral("hidden loss message"))});
}

// The palette and its hints, shown during a game.
QString paletteAndHints(const Screen& s, const QFont& font)
{
    using namespace layout;
    if (QString problem = s.paletteShown(); !problem.isEmpty()) {
        return problem;
    }
    for (int j = 0; j < 4; ++j) {
        if (QString problem =
                s.shows(hint(j), hintText.at(j), font, QStringLiteral("hint %1").arg(j + 1));
            !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

// The palette, its hints and "ENTER ROW" (at row r) gone, as after the end of a game.
QString playingGone(const Screen& s, int r)
{
    using namespace layout;
    if (QString problem = paletteBlank(s, QStringLiteral("palette entry %1 after the game"));
        !problem.isEmpty()) {
        return problem;
    }
    return firstProblem(
        {s.blank(hints, QStringLiteral("hints after the game")),
         s.blank(enterRow(r), QStringLiteral("ENTER ROW (row %1) after the game").arg(r))});
}

// Row r is current: "ENTER ROW" and the row-number border stand at it and nowhere else.
QString currentRow(const Screen& s, const QFont& font, int r)
{
    using namespace layout;
    for (int i = 1; i <= rows; ++i) {
        const QString what = QStringLiteral("row number %1 while row %2 is current").arg(i).arg(r);
        if (QString problem = firstProblem(
                {i == r ? s.bordered(rowNumber(i), what) : s.unbordered(rowNumber(i), what),
                 i == r
                     ? QString()
                     : s.blank(enterRow(i),
                               QStringLiteral("ENTER ROW's place at row %1 while row %2 is current")
                                   .arg(i)
                                   .arg(r))});
            !problem.isEmpty()) {
            return problem;
        }
    }
    const QString what = QStringLiteral("ENTER ROW while row %1 is current").arg(r);
    return firstProblem({s.bordered(enterRow(r), what),
                         s.shows(enterRow(r), QStringLiteral("ENTER ROW"), font, what)});
}

// The cells of the submitted rows in their colours, every later cell black.
QString boardAsPlayed(const Screen& s, const std::vector<Row>& played)
{
    using namespace layout;
    for (int r = 1; r <= rows; ++r) {
        const auto index = static_cast<std::size_t>(r - 1);
        for (int p = 1; p <= positions; ++p) {
            const QString what = QStringLiteral("row %1, position %2").arg(r).arg(p);
            if (QString problem = index < played.size()
                                      ? s.filled(boardCell(r, p),
                                                 pegColor.at(code(played[index].at(p - 1))), what)
                                      : s.blank(boardCell(r, p), what);
                !problem.isEmpty()) {
                return problem;
            }
        }
    }
    return {};
}

QString readScore(const Screen& s, const QFont& font, int r, Score& score)
{
    if (QString problem =
            firstProblem({s.count(layout::placeCount(r), font,
                                  QStringLiteral("PLACE OK of row %1").arg(r), score.place),
                          s.count(layout::colorCount(r), font,
                                  QStringLiteral("COLOR OK of row %1").arg(r), score.color)});
        !problem.isEmpty()) {
        return problem;
    }
    if (score.place < 0 || score.color < 0) {
        return QStringLiteral(
                   "row %1: expected both counts beside it, saw PLACE OK %2 and COLOR OK %3")
            .arg(r)
            .arg(score.place < 0 ? QStringLiteral("empty") : QString::number(score.place))
            .arg(score.color < 0 ? QStringLiteral("empty") : QString::number(score.color));
    }
    return {};
}

QString answerRow(const Screen& s, Row& secret)
{
    for (int p = 1; p <= layout::positions; ++p) {
        const std::optional<QRgb> color = s.uniform(layout::answer(p));
        const auto* entry =
            color ? std::ranges::find(layout::pegColor, *color) : layout::pegColor.end();
        if (entry == layout::pegColor.end()) {
            return QStringLiteral(
                       "answer row, position %1: expected one of the eight peg colours filling it, "
                       "saw %2")
                .arg(p)
                .arg(color ? hex(*color) : QStringLiteral("several colours"));
        }
        secret.at(p - 1) = static_cast<Peg>(entry - layout::pegColor.begin());
    }
    return {};
}

// Every count shown beside the rows played, read from one screen and held against the secret.
QString countsShownAgainst(const Screen& s, const QFont& font, const std::vector<Row>& played,
                           const Row& secret)
{
    std::vector<Score> shown(played.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (QString problem = readScore(s, font, int(i) + 1, shown[i]); !problem.isEmpty()) {
            return problem;
        }
    }
    return countsAgainst(secret, played, shown);
}

QString answerKept(const Screen& s, const std::optional<Row>& shown)
{
    for (int p = 1; p <= layout::positions; ++p) {
        const QString what = QStringLiteral("answer row, position %1, during the game").arg(p);
        if (QString problem = !shown ? s.blank(layout::answer(p), what)
                                     : s.filled(layout::answer(p),
                                                layout::pegColor.at(code(shown->at(p - 1))), what);
            !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

QString earlyEnterIgnored(const Screen& s, const QFont& font, int r)
{
    return firstProblem(
        {s.blank(layout::placeCount(r),
                 QStringLiteral("PLACE OK of row %1 after a click on ENTER ROW with "
                                "three of four positions painted")
                     .arg(r)),
         s.blank(layout::colorCount(r),
                 QStringLiteral("COLOR OK of row %1 after a click on ENTER ROW with "
                                "three of four positions painted")
                     .arg(r)),
         currentRow(s, font, r)});
}

QString wonShown(const Screen& s, const QFont& font, int r, const Score& score)
{
    return firstProblem(
        {s.shows(layout::winMessage, QStringLiteral("YOU DID IT!!!"), font,
                 QStringLiteral("win message")),
         s.blank(layout::lossMessage, QStringLiteral("loss message after a win")),
         score.color == 0
             ? QString()
             : QStringLiteral("COLOR OK of a winning row is %1, not 0").arg(score.color),
         playingGone(s, r),
         s.bordered(layout::rowNumber(r), QStringLiteral("row number %1 after the win").arg(r))});
}

QString lostShown(const Screen& s, const QFont& font, int r)
{
    return firstProblem(
        {s.shows(layout::lossMessage, QStringLiteral("YOU FAILED!!!"), font,
                 QStringLiteral("loss message")),
         s.blank(layout::winMessage, QStringLiteral("win message after a loss")), playingGone(s, r),
         s.bordered(layout::rowNumber(r), QStringLiteral("row number 15 after the loss"))});
}

QString nextRowShown(const Screen& s, const QFont& font, int r)
{
    return firstProblem(
        {currentRow(s, font, r + 1),
         s.blank(layout::placeCount(r + 1),
                 QStringLiteral("PLACE OK of the new row %1").arg(r + 1)),
         s.blank(layout::winMessage, QStringLiteral("win message during the game")),
         // The selection stays where it was: on position 4.
         s.bordered(layout::selector(4), QStringLiteral("position selector 4 after the advance")),
         paletteAndHints(s, font)});
}

QString freshBoardKeepsSecret(const Screen& s, const QFont& font, const Row& secret)
{
    QStringList problems;
    for (int r = 1; r <= layout::rows; ++r) {
        problems << s.blank(layout::placeCount(r),
                            QStringLiteral("PLACE OK of row %1 after F1").arg(r))
                 << s.blank(layout::colorCount(r),
                            QStringLiteral("COLOR OK of row %1 after F1").arg(r));
    }
    for (int p = 1; p <= layout::positions; ++p) {
        problems << s.filled(layout::answer(p), layout::pegColor.at(code(secret.at(p - 1))),
                             QStringLiteral("answer row, position %1, kept after F1").arg(p))
                 << (p == 1 ? s.bordered(layout::selector(p),
                                         QStringLiteral("position selector 1 after F1"))
                            : s.unbordered(layout::selector(p),
                                           QStringLiteral("position selector %1 after F1").arg(p)));
    }
    problems << boardAsPlayed(s, {}) << currentRow(s, font, 1) << paletteAndHints(s, font)
             << s.blank(layout::lossMessage, QStringLiteral("loss message after F1"));
    problems.removeAll(QString());
    return problems.value(0);
}

QString clientAreaEdges(const Screen& screen, const QRect& client)
{
    const auto column = [&](int x, QRgb color, const char* what) {
        return screen.run({x, client.top()}, {0, 1}, client.height(), color, QLatin1String(what));
    };
    const auto line = [&](int y, QRgb color, const char* what) {
        return screen.run({client.left(), y}, {1, 0}, client.width(), color, QLatin1String(what));
    };
    constexpr QRgb clientBlack = 0x000000;
    constexpr QRgb rootWhite = 0xFFFFFF;
    return firstProblem(
        {column(client.left(), clientBlack, "left edge of the client area"),
         column(client.left() - 1, rootWhite, "root window left of the client area"),
         column(client.right(), clientBlack, "right edge of the client area"),
         column(client.right() + 1, rootWhite, "root window right of the client area"),
         line(client.bottom(), clientBlack, "bottom edge of the client area"),
         line(client.bottom() + 1, rootWhite, "root window below the client area")});
}
