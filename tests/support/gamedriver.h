// SPDX-License-Identifier: MIT
#pragma once

#include "support/labels.h"
#include "support/row.h"
#include "window/frmzorvanquil.h"

#include <QList>
#include <QPoint>

// Plays the real window the way a player does: clicks land on the window at a label's
// place and the toolkit decides who gets them, so a hidden or disabled label gets nothing.
// The window's own timer is stopped; tests tick it themselves, so runs are repeatable.
// The secret is only ever read. The window is the one fixture of every suite and benchmark.
class GameDriver {
public:
    GameDriver();

    Frmzorvanquil form;

    void click(const FormLabel& label);
    void clickAt(QPoint clientPos);
    void pressF1();
    void start(); // File > Start

    // Delivers what the last step posted, the repaints included.
    static void settle();

    void tick(int count = 1);
    // Ticks until the draws hold this code; Start then takes it as the secret.
    void tickUntilDraws(const Row& code);

    void choose(int position);
    void paint(int position, Peg peg);
    void paintRow(const Row& row);
    void submit();
    void playRow(const Row& row) { paintRow(row), submit(); }

    [[nodiscard]] Row secret() const { return secretOf(form.values()); }
    // A row that cannot win against the current secret: no peg in place.
    [[nodiscard]] Row missingRow() const;

    [[nodiscard]] int currentRow() const { return form.values().row; }
    [[nodiscard]] ColorValue cell(int row, int position) const;

    [[nodiscard]] QStringList snapshot() const { return ::snapshot(form); }
};

// The numbers (index + 1) of the labels of an array that carry a border.
template <typename Labels> QList<int> bordered(const Labels& labels)
{
    QList<int> numbers;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].BorderStyle() == Border::Single) {
            numbers << static_cast<int>(i) + 1;
        }
    }
    return numbers;
}
