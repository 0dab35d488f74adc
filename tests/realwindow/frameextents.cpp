// SPDX-License-Identifier: MIT
// The frame's size under the tiny manager of the suite's own (tinymanager.cpp), which
// answers the window's request for it in each way a real manager does, or not at all.

#include "desktopsuite.h"

#include <QTest>

#include <cstdlib>

// What the tiny manager printed on a line that starts with the word: its numbers, or none.
namespace {

QList<int> managerSaid(const QString& output, const QString& word)
{
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!fields.isEmpty() && fields.takeFirst() == word) {
            QList<int> numbers;
            for (const QString& field : std::as_const(fields)) {
                numbers << field.toInt();
            }
            return numbers;
        }
    }
    return {};
}

} // namespace

void Desktops::frameExtents_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("screen");
    // Where the frame belongs: centred on the screen, or (a screen smaller than the frame) in
    // its top left corner, which only a frame size known before the window shows can give.
    QTest::addColumn<bool>("centred");
    const QSize screen(1024, 768);
    QTest::newRow("not listed, as KWin") << QStringLiteral("unlisted") << screen << true;
    QTest::newRow("listed, never answered") << QStringLiteral("silent") << screen << true;
    QTest::newRow("answered after 20 ms, small screen")
        << QStringLiteral("late=20") << QSize(640, 480) << false;
    QTest::newRow("answered 0, as mutter 48") << QStringLiteral("sides=0") << screen << true;
    QTest::newRow("answered 0x7fffffff") << QStringLiteral("sides=0x7fffffff") << screen << true;
    QTest::newRow("answered 3000") << QStringLiteral("sides=3000") << screen << true;
}

// Under the tiny manager, which frames the window by its gravity (top 30, other sides 4), the
// frame lands where it belongs whatever the manager answers, and a manager that never
// answers holds the window back by no more than a moment.
void Desktops::frameExtents()
{
    QFETCH(const QString, mode);
    QFETCH(const QSize, screen);
    QFETCH(const bool, centred);
    CHECK(openDesktop(screen, false));
    tinyManager.emplace();
    CHECK(live(tinyManager)
              .start(QStringLiteral(ZQ_TINY_MANAGER), {mode}, live(desktop).clientEnvironment()));
    CHECK(waitFor([&](const QImage&) {
        return live(tinyManager).output().startsWith(QStringLiteral("ready"))
                   ? QString()
                   : QStringLiteral("the tiny manager is not ready: %1")
                         .arg(live(tinyManager).output());
    }));
    CHECK(startGame(live(desktop).clientEnvironment()));
    XWindow window;
    CHECK(findGameWindow(live(desktop), live(game), window));
    // Once the window has drawn itself it has made every request of its start-up; the frame
    // is where the last of them put it.
    CHECK(waitFor([&](const QImage& image) {
        Placement drawn;
        return Screen(image).placeBelowMenuBar(window.client, 1, drawn);
    }));
    CHECK(findGameWindow(live(desktop), live(game), window));

    const QString said = live(tinyManager).output();
    const QList<int> map = managerSaid(said, QStringLiteral("map"));
    CHECK(map.size() == 5 ? QString()
                          : QStringLiteral("the tiny manager framed no window: %1").arg(said));
    CHECK(framedWhereItBelongs(said, window, screen, centred));

    // The window waits for a late answer, and for one that never comes by a bound of a few
    // tens of milliseconds (checked here with room for a loaded machine).
    constexpr int mostWait = 250;
    const QList<int> answer = managerSaid(said, QStringLiteral("answer"));
    const bool requested = !managerSaid(said, QStringLiteral("request")).isEmpty();
    CHECK(firstProblem({
        requested || mode == QLatin1String("unlisted")
            ? QString()
            : QStringLiteral("the program did not ask for its frame's size: %1").arg(said),
        map[0] <= mostWait ? QString()
                           : QStringLiteral("the window was mapped %1 ms after it asked for its "
                                            "frame's size, more than %2 ms")
                                 .arg(map[0])
                                 .arg(mostWait),
        answer.isEmpty() || map[0] >= answer[0]
            ? QString()
            : QStringLiteral("the window was mapped before the answer: %1").arg(said),
    }));

    // Whatever the answer, the program says nothing about it (nor does a sanitizer).
    const QString printed = live(game).output();
    CHECK(printed.isEmpty() ? QString() : QStringLiteral("the program printed: %1").arg(printed));
}

// The frame where the manager's last word put it: centred on the screen, or in its top left
// corner.
QString Desktops::framedWhereItBelongs(const QString& said, const XWindow& window, QSize screen,
                                       bool centred)
{
    QList<int> last = managerSaid(said, QStringLiteral("map"));
    for (const QString& line : said.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("configure "))) {
            last = managerSaid(line, QStringLiteral("configure"));
        }
    }
    const QRect frame(last.value(1), last.value(2), last.value(3), last.value(4));
    const QRect area({0, 0}, screen);
    const QPoint offCentre = frame.center() - area.center();
    const bool placed = centred ? std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2 &&
                                      area.contains(window.client)
                                : frame.topLeft() == area.topLeft();
    return placed
               ? QString()
               : QStringLiteral("the frame %1 (client %2) is not %3 the %4x%5 screen (the "
                                "manager said: %6)")
                     .arg(rectText(frame), rectText(window.client),
                          centred ? QStringLiteral("centred within 2 pixels on, and wholly inside,")
                                  : QStringLiteral("in the top left corner of"))
                     .arg(screen.width())
                     .arg(screen.height())
                     .arg(said);
}
