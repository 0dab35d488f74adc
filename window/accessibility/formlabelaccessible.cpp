// SPDX-License-Identifier: MIT
#include "window/accessibility/formlabelaccessible.h"

#include "window/formlabel.h"

namespace {

// "red", or "empty" for a black cell; only table colours and black ever reach a label.
QString colorName(ColorValue value)
{
    if (const auto known = codeOfColor(value)) {
        return QString::fromLatin1(colorNames.at(static_cast<std::size_t>(*known)));
    }
    return QStringLiteral("empty");
}

QString nameOf(const FormLabel& label)
{
    const LabelMeaning& m = label.meaning();
    switch (m.kind) {
    case Meaning::Text:
    case Meaning::Message:
        return label.Caption();
    case Meaning::Cell:
        return QStringLiteral("Row %1, position %2: %3")
            .arg(m.row)
            .arg(m.position)
            .arg(colorName(label.BackColor()));
    case Meaning::PlaceCount:
    case Meaning::ColorCount: {
        // Empty until the row is scored; the caption keeps a place for a sign.
        const QString count = label.Caption().trimmed();
        if (count.isEmpty()) {
            return {};
        }
        const QString header =
            m.kind == Meaning::PlaceCount ? QStringLiteral("place OK") : QStringLiteral("color OK");
        return QStringLiteral("Row %1, %2: %3").arg(m.row).arg(header, count);
    }
    case Meaning::Selector:
        return QStringLiteral("Position %1").arg(m.position);
    case Meaning::RowNumber:
        // The current row says so when it is read, as a screen reader speaks no state of a
        // label.
        if (label.BorderStyle() == Border::Single) {
            return QStringLiteral("Row %1, current").arg(m.row);
        }
        return QStringLiteral("Row %1").arg(m.row);
    case Meaning::Palette:
        return colorName(label.BackColor());
    case Meaning::EnterRow:
        return QStringLiteral("Enter row");
    case Meaning::Answer:
        // Black until a lost game reveals the secret here.
        if (label.BackColor() == black) {
            return {};
        }
        return QStringLiteral("Secret, position %1: %2")
            .arg(m.position)
            .arg(colorName(label.BackColor()));
    }
    return {};
}

QString descriptionOf(const FormLabel& label)
{
    switch (label.meaning().kind) {
    case Meaning::Selector:
        return QStringLiteral("Chooses the position of the current row that a colour paints");
    case Meaning::Palette:
        return QStringLiteral("Paints the chosen position of the current row");
    case Meaning::EnterRow:
        return QStringLiteral("Scores the current row once all four positions are painted");
    default:
        return {};
    }
}

} // namespace

FormLabelAccessible::FormLabelAccessible(FormLabel* label)
    : QAccessibleWidget(label)
{
}

const FormLabel& FormLabelAccessible::label() const
{
    return *static_cast<const FormLabel*>(widget());
}

// The labels whose click does something in the game.
bool FormLabelAccessible::clickable() const
{
    const Meaning kind = label().meaning().kind;
    return kind == Meaning::Selector || kind == Meaning::Palette || kind == Meaning::EnterRow;
}

QString FormLabelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return nameOf(label());
    case QAccessible::Description:
        return descriptionOf(label());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::Role FormLabelAccessible::role() const
{
    switch (label().meaning().kind) {
    case Meaning::Selector:
        // Exactly one of the four is chosen, as of a group of radio buttons; a screen reader
        // says "selected" or "not selected" with each when it reads them.
        return QAccessible::RadioButton;
    case Meaning::Palette:
    case Meaning::EnterRow:
        return QAccessible::Button;
    default:
        return QAccessible::StaticText;
    }
}

QAccessible::State FormLabelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool bordered = label().BorderStyle() == Border::Single;
    switch (label().meaning().kind) {
    case Meaning::Selector:
        // Checked is what a screen reader reads of a radio button; selected is kept for
        // readers that look for the choice among the four.
        s.selectable = true;
        s.selected = bordered;
        s.checkable = true;
        s.checked = bordered;
        break;
    case Meaning::RowNumber:
        // The current row: Qt has no "current" state, "active" is its nearest.
        s.active = bordered;
        break;
    default:
        break;
    }
    return s;
}

QStringList FormLabelAccessible::actionNames() const
{
    if (clickable()) {
        return {pressAction()};
    }
    return {};
}

void FormLabelAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && clickable()) {
        static_cast<FormLabel*>(widget())->clickIfDeliverable();
    }
}

QStringList FormLabelAccessible::keyBindingsForAction(const QString& /*actionName*/) const
{
    return {};
}

QString announcementOf(const FormLabel& label, LabelChange change)
{
    const LabelMeaning& m = label.meaning();
    const bool bordered = label.BorderStyle() == Border::Single;
    switch (change) {
    case LabelChange::Name:
        // A painted cell, the counts of an entered row, the revealed secret; an emptied
        // cell or count is part of a new game, which is announced as such.
        if (m.kind == Meaning::Cell && label.BackColor() == black) {
            return {};
        }
        if (m.kind == Meaning::Cell || m.kind == Meaning::PlaceCount ||
            m.kind == Meaning::ColorCount || m.kind == Meaning::Answer) {
            return nameOf(label);
        }
        return {};
    case LabelChange::Border:
        if (m.kind == Meaning::Selector && bordered) {
            return nameOf(label) + QStringLiteral(" chosen");
        }
        if (m.kind == Meaning::RowNumber && bordered) {
            return nameOf(label);
        }
        return {};
    case LabelChange::Shown:
        return m.kind == Meaning::Message ? nameOf(label) : QString();
    }
    return {};
}

QAccessibleInterface* formLabelAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FormLabel")) {
        if (auto* label = qobject_cast<FormLabel*>(object)) {
            return new FormLabelAccessible(label); // owned by Qt's accessibility cache
        }
    }
    return nullptr;
}
