// SPDX-License-Identifier: MIT
#pragma once

// What the accessibility tests share beside the test kit's window: a reader that walks the
// accessible tree the way assistive technology does.

#include "support/gamedriver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <vector>

namespace board {

// Colour names in code order, as a player hears them.
inline const std::array<QString, 8> colorNames{
    QStringLiteral("white"),  QStringLiteral("red"),   QStringLiteral("blue"),
    QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("magenta"),
    QStringLiteral("cyan"),   QStringLiteral("grey"),
};

inline const QString& colorName(Peg peg)
{
    return colorNames.at(static_cast<std::size_t>(code(peg)));
}

// A colour the secret does not hold: four pegs leave at least four of the eight free.
inline Peg absentPeg(const Row& secret)
{
    for (int k = 0; k < pegColorCount; ++k) {
        if (std::ranges::find(secret, static_cast<Peg>(k)) == secret.end()) {
            return static_cast<Peg>(k);
        }
    }
    qFatal("four pegs hold all eight colours");
}

// Paints the current row through the game's own procedures, then submits it.
inline void enterRow(Frmzorvanquil& form, const Row& row)
{
    for (int p = 0; p < positionCount; ++p) {
        form.Lbl1_Click(p);
        form.Lblmodel_Click(code(row.at(static_cast<std::size_t>(p))));
    }
    form.Lblround_Click();
}

inline QAccessibleInterface* accessibleOf(QObject& object)
{
    return QAccessible::queryAccessibleInterface(&object);
}

inline QString nameOf(FormLabel& label)
{
    return accessibleOf(label)->text(QAccessible::Name);
}
inline QAccessible::State stateOf(FormLabel& label)
{
    return accessibleOf(label)->state();
}

// Reads the window as a screen reader does: from the top-level window down through the
// accessible children, finding controls by role and name, and activating them by action.
class Reader {
public:
    explicit Reader(QWidget& window)
        : root(QAccessible::queryAccessibleInterface(&window))
    {
    }

    // Every interface below the window, depth first.
    [[nodiscard]] std::vector<QAccessibleInterface*> all() const
    {
        std::vector<QAccessibleInterface*> found;
        collect(root, found);
        return found;
    }

    [[nodiscard]] QStringList names(QAccessible::Role role) const
    {
        QStringList result;
        for (QAccessibleInterface* node : all()) {
            if (node->role() == role) {
                result << node->text(QAccessible::Name);
            }
        }
        return result;
    }

    // The one interface of that role and name, or null when there is none or more than one.
    [[nodiscard]] QAccessibleInterface* find(QAccessible::Role role, const QString& name) const
    {
        QAccessibleInterface* match = nullptr;
        for (QAccessibleInterface* node : all()) {
            if (node->role() == role && node->text(QAccessible::Name) == name) {
                if (match != nullptr) {
                    return nullptr;
                }
                match = node;
            }
        }
        return match;
    }

    // Activates the named control through its press action; false when it offers none.
    bool press(QAccessible::Role role, const QString& name) const
    {
        QAccessibleInterface* node = find(role, name);
        if (node == nullptr || node->actionInterface() == nullptr) {
            return false;
        }
        // A reference: Qt 6.11 returns the name by reference, earlier releases by value.
        const QString& action = QAccessibleActionInterface::pressAction();
        if (!node->actionInterface()->actionNames().contains(action)) {
            return false;
        }
        node->actionInterface()->doAction(action);
        return true;
    }

    bool pressButton(const QString& name) const { return press(QAccessible::Button, name); }
    bool pressSelector(int position) const
    {
        return press(QAccessible::RadioButton, QStringLiteral("Position %1").arg(position));
    }

private:
    static void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& found)
    {
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) {
                found.push_back(child);
                collect(child, found);
            }
        }
    }

    QAccessibleInterface* root;
};

} // namespace board
