// SPDX-License-Identifier: MIT
#include "support/labels.h"

#include "support/row.h"

#include <algorithm>

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString color(ColorValue value)
{
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0'));
}

} // namespace

std::vector<const FormLabel*> labelsOf(const Frmzorvanquil& form)
{
    // Every label lies on the client area, which holds nothing else.
    const QList<FormLabel*> found =
        form.client.findChildren<FormLabel*>(Qt::FindDirectChildrenOnly);
    return {found.cbegin(), found.cend()};
}

FormLabel& labelNamed(Frmzorvanquil& form, const QString& name)
{
    auto* label = form.client.findChild<FormLabel*>(name, Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        qFatal("no label is named %s", qPrintable(name));
    }
    return *label;
}

const FormLabel& labelNamed(const Frmzorvanquil& form, const QString& name)
{
    const auto* label = form.client.findChild<FormLabel*>(name, Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        qFatal("no label is named %s", qPrintable(name));
    }
    return *label;
}

LabelState stateOf(const FormLabel& label)
{
    return {label.objectName(), label.geometry(),    label.BackColor(),
            label.ForeColor(),  label.BorderStyle(), label.Caption(),
            label.Visible(),    label.Enabled(),     label.font()};
}

std::vector<LabelState> statesOf(const std::vector<const FormLabel*>& labels)
{
    std::vector<LabelState> states;
    states.reserve(labels.size());
    for (const FormLabel* label : labels) {
        states.push_back(stateOf(*label));
    }
    return states;
}

QString describe(const LabelState& state)
{
    const QRect& g = state.geometry;
    return QStringLiteral("%1 %2,%3 %4x%5 back=%6 fore=%7 border=%8 caption='%9' visible=%10 "
                          "enabled=%11 font='%12'")
        .arg(state.name)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(color(state.back), color(state.fore))
        .arg(static_cast<int>(state.border))
        .arg(state.caption, yesNo(state.visible), yesNo(state.enabled), state.font.toString());
}

QStringList snapshot(const Frmzorvanquil& form)
{
    QStringList lines;
    for (const FormLabel* label : labelsOf(form)) {
        lines << describe(stateOf(*label));
    }
    const FormValues& v = form.values();
    lines << QStringLiteral("row=%1 slot=%2 secret=%3")
                 .arg(v.row)
                 .arg(v.slot)
                 .arg(QString::fromLatin1(toText(secretOf(v))));
    return lines;
}

QStringList changes(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before.at(i) != after.at(i)) {
            changed << after.at(i);
        }
    }
    return changed;
}

QByteArray differences(const QStringList& before, const QStringList& after)
{
    QStringList lines;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString was = before.value(i, QStringLiteral("(nothing)"));
        const QString now = after.value(i, QStringLiteral("(nothing)"));
        if (was != now) {
            lines << QStringLiteral("  was: ") + was << QStringLiteral("  now: ") + now;
        }
    }
    return (QStringLiteral("%1 of %2 lines differ:\n").arg(lines.size() / 2).arg(after.size()) +
            lines.join(QLatin1Char('\n')))
        .toUtf8();
}
