// SPDX-License-Identifier: MIT
#pragma once

#include "window/formlabel.h"

#include <QAccessibleWidget>

// How a label presents itself to assistive technology. Name, role, state and actions are
// worked out from the label's meaning and its current properties each time they are asked
// for, so they are never out of date; FormLabel's setters tell listeners when they change.
class FormLabelAccessible : public QAccessibleWidget {
public:
    explicit FormLabelAccessible(FormLabel* label);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    [[nodiscard]] const FormLabel& label() const;
    [[nodiscard]] bool clickable() const;
};

// Installed with QAccessible::installFactory; Qt owns and caches what it returns.
QAccessibleInterface* formLabelAccessibleFactory(const QString& className, QObject* object);

// What a screen reader says of a change to the label as it happens, in the words of the
// label's name; empty for a change not worth a word (a cell emptied for a new game, a border
// taken away, a palette entry shown).
QString announcementOf(const FormLabel& label, LabelChange change);
