// SPDX-License-Identifier: MIT
#include "window/formlabelaccessible.h"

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
    return clickable() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State FormLabelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const bool bordered = label().BorderStyle() == Border::Single;
    switch (label().meaning().kind) {
    case Meaning::Selector:
        s.selectable = true;
        s.selected = bordered;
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

QAccessibleInterface* formLabelAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FormLabel")) {
        if (auto* label = qobject_cast<FormLabel*>(object)) {
            return new FormLabelAccessible(label); // owned by Qt's accessibility cache
        }
    }
    return nullptr;
}
