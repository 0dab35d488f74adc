// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QTest>
#include <QtGlobal>

#include <optional>

// Fails the test function with what a check found wrong, unless it found nothing. The test
// class keeps the evidence first: keep(problem) saves the screenshot and returns the message.
#define CHECK(expression)                                                                          \
    do {                                                                                           \
        if (const QString problem_ = (expression); !problem_.isEmpty()) {                          \
            QFAIL(qPrintable(keep(problem_)));                                                     \
        }                                                                                          \
    } while (false)

// The same for a step of a check that is a function of its own: what it found wrong goes
// back to the caller.
#define RETURN_PROBLEM(expression)                                                                 \
    do {                                                                                           \
        if (QString problem_ = (expression); !problem_.isEmpty()) {                                \
            return problem_;                                                                       \
        }                                                                                          \
    } while (false)

// What a fixture holds from init() to cleanup() (its server, its program): present in every
// test function, and a test that ran without it is a broken fixture, not a failed check. One
// checked access, so that no use of the value reads an empty optional.
template <typename T> T& live(std::optional<T>& held)
{
    if (!held.has_value()) {
        qFatal("a fixture value was used before init() made it");
    }
    return *held;
}

// A rectangle as the failure messages give it: "666x600 at 667,500".
inline QString rectText(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}
