// SPDX-License-Identifier: MIT
#pragma once

// The window's labels as the tests see them: one list of every label, found by the object
// names the window gives them ("Lblround", "Lblcolors(12)"), and one snapshot of every
// property a label has, to compare two states of the window and print what differs.

#include "window/frmzorvanquil.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// Every label of the window, in the order they are read: top to bottom, left to right.
std::vector<const FormLabel*> labelsOf(const Frmzorvanquil& form);

// The label of that object name; a name that no label carries stops the test program.
const FormLabel& labelNamed(const Frmzorvanquil& form, const QString& name);
FormLabel& labelNamed(Frmzorvanquil& form, const QString& name);

// Every property of a label that the game or the toolkit could change.
struct LabelState {
    QString name;
    QRect geometry;
    ColorValue back = black;
    ColorValue fore = black;
    Border border = Border::None;
    QString caption;
    bool visible = false;
    bool enabled = false;
    QFont font;
    bool operator==(const LabelState&) const = default;
};

LabelState stateOf(const FormLabel& label);
std::vector<LabelState> statesOf(const std::vector<const FormLabel*>& labels);

// One line that names the label and gives every property.
QString describe(const LabelState& state);

// Every label's properties, one line each, then the playing state (row, slot, secret): to
// compare before and after something that must change nothing, or change only some lines.
QStringList snapshot(const Frmzorvanquil& form);

// The lines of a later snapshot that differ from an earlier one, each in full.
QStringList changes(const QStringList& before, const QStringList& after);

// Every line that differs between two snapshots, before and after, in full: the message of a
// check that something changed nothing, QVERIFY2(after == before, differences(...)).
QByteArray differences(const QStringList& before, const QStringList& after);
