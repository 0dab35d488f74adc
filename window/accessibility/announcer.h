// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QAccessibleInterface;

// What a screen reader says when the board changes. Nothing on the board takes the keyboard
// focus, and screen readers speak changes only of the focused object, or of a notification
// when it appears. So the window has one notification that is never shown and draws nothing:
// each player step gathers what it changed, in the words of the labels' names, and when the
// step is done the notification takes that as its name and tells assistive technology that
// it appears.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    // Queues a sentence for the end of the current step. Qt drops the announcement itself
    // when no assistive technology listens.
    void say(const QString& sentence);

    // The last message announced.
    [[nodiscard]] QString message() const { return spoken; }

signals:
    // After each announcement, whether or not assistive technology listens.
    void announced(const QString& message);

private:
    void announcePending();

    QStringList pending;
    QString spoken;
    QTimer endOfStep; // fires once the step that queued a sentence has returned
};

// Installed with QAccessible::installFactory; Qt owns and caches what it returns.
QAccessibleInterface* announcerAccessibleFactory(const QString& className, QObject* object);
