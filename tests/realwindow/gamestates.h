// SPDX-License-Identifier: MIT
#pragma once

#include "screen.h"
#include "support/oracle.h"
#include "support/row.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

// What the window shows in each state of a game, read through a Screen: every function
// returns an empty text when the screen shows that state, or else the first thing it shows
// otherwise. Rows are 1 to 15, as on the screen.

// Nothing but what the window shows before any "Start".
QString beforeStart(const Screen& s, const QFont& font);
// The eight palette entries blank, as while they are hidden; what names the entry (%1).
QString paletteBlank(const Screen& s, const QString& what);
// The palette and its hints, shown during a game.
QString paletteAndHints(const Screen& s, const QFont& font);
// The palette, its hints and "ENTER ROW" (at row r) gone, as after the end of a game.
QString playingGone(const Screen& s, int r);
// Row r is current: "ENTER ROW" and the row-number border stand at it and nowhere else.
QString currentRow(const Screen& s, const QFont& font, int r);
// The cells of the submitted rows in their colours, every later cell black.
QString boardAsPlayed(const Screen& s, const std::vector<Row>& played);
// Both counts beside row r.
QString readScore(const Screen& s, const QFont& font, int r, Score& score);
// The secret as the answer row shows it, in peg colours.
QString answerRow(const Screen& s, Row& secret);
// Every count shown beside the rows played, read from one screen and held against the secret.
QString countsShownAgainst(const Screen& s, const QFont& font, const std::vector<Row>& played,
                           const Row& secret);
// The answer row during a game: black, or the secret a lost game revealed.
QString answerKept(const Screen& s, const std::optional<Row>& shown);
// A click on ENTER ROW with three of four positions painted left row r as it was.
QString earlyEnterIgnored(const Screen& s, const QFont& font, int r);
// Row r won, lost (the 15th), or scored and row r + 1 current.
QString wonShown(const Screen& s, const QFont& font, int r, const Score& score);
QString lostShown(const Screen& s, const QFont& font, int r);
QString nextRowShown(const Screen& s, const QFont& font, int r);
// After F1 following a loss: a fresh board, and the answer row keeps the secret.
QString freshBoardKeepsSecret(const Screen& s, const QFont& font, const Row& secret);
// The client area (in device pixels) black up to each edge, the white root window past it.
QString clientAreaEdges(const Screen& screen, const QRect& client);
