// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <chrono>

// A child process that ends with its owner.
class Child {
public:
    Child() = default;
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    QString start(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& env);
    // Notices an end at once: the test runs no event loop that would tell the process.
    [[nodiscard]] bool running()
    {
        process.waitForFinished(0);
        return process.state() != QProcess::NotRunning;
    }
    // Waits for it to end by itself; says how it ended unless it ended with 0.
    QString waitForExit(std::chrono::milliseconds timeout);
    // All it has printed so far.
    [[nodiscard]] QString output();

private:
    QTemporaryFile log;
    QProcess process;
};
