// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTest>

// Fails the test function with what a check found wrong, unless it found nothing. The test
// class keeps the evidence first: keep(problem) saves the screenshot and returns the message.
#define CHECK(expression)                                                                          \
    do {                                                                                           \
        if (const QString problem_ = (expression); !problem_.isEmpty()) {                          \
            QFAIL(qPrintable(keep(problem_)));                                                     \
        }                                                                                          \
    } while (false)
