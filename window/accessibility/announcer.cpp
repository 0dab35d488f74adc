// SPDX-License-Identifier: MIT
#include "window/accessibility/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <utility>

namespace {

// A notification, named by the last message, that a reader finds beside the labels.
class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return static_cast<const Announcer*>(widget())->message();
        }
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* announcerAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("Announcer")) {
        if (auto* announcer = qobject_cast<Announcer*>(object)) {
            return new AnnouncerAccessible(announcer); // owned by Qt's accessibility cache
        }
    }
    return nullptr;
}

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    // Never shown, so it takes no room, draws nothing and gets no click; only its accessible
    // side speaks.
    hide();
    endOfStep.setSingleShot(true);
    endOfStep.setInterval(0);
    connect(&endOfStep, &QTimer::timeout, this, &Announcer::announcePending);
}

void Announcer::say(const QString& sentence)
{
    if (sentence.isEmpty()) {
        return;
    }
    // One message per step: a reader may drop an appearance that another one follows at once.
    pending << sentence;
    endOfStep.start();
}

void Announcer::announcePending()
{
    if (pending.isEmpty()) {
        return;
    }
    // Sentences in the labels' words, stopped where they do not stop themselves.
    spoken.clear();
    for (const QString& sentence : std::as_const(pending)) {
        if (!spoken.isEmpty()) {
            spoken +=
                spoken.endsWith(QLatin1Char('!')) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        spoken += sentence;
    }
    pending.clear();
    // The name first, so that a reader that caches it has the new one when it hears of the
    // appearance.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit announced(spoken);
}
