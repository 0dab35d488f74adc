// SPDX-License-Identifier: MIT
// Where the window goes on screens of every size, with and without a window manager's frame,
// and which frame sizes a manager's answer may give.

#include "window/placement/placement.h"
#include "window/placement/x11frameextents.h"

#include <QTest>

class Placement : public QObject {
    Q_OBJECT

private slots:
    void centredClient_data();
    void centredClient();
    void plausibleFrame_data();
    void plausibleFrame();
};

void Placement::centredClient_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    const QSize window(660, 567); // the client area and the menu bar at scale 1
    const QMargins openbox(1, 20, 1, 1);
    // Without a frame the window itself is centred; of an odd difference the odd pixel goes to
    // the left or above.
    QTest::newRow("no frame") << window << QMargins() << QRect(0, 0, 2000, 1600)
                              << QRect(670, 516, 660, 567);
    QTest::newRow("no frame, odd difference")
        << window << QMargins() << QRect(0, 0, 1001, 800) << QRect(171, 116, 660, 567);
    // With one, the frame is centred: the client area lower by half the title bar.
    QTest::newRow("frame") << window << openbox << QRect(0, 0, 2000, 1600)
                           << QRect(670, 526, 660, 567);
    // A panel takes the top of the screen: centred on what is left of it.
    QTest::newRow("frame, panel at the top")
        << window << openbox << QRect(0, 30, 2000, 1570) << QRect(670, 541, 660, 567);
    // Screens smaller than the frame: its top left corner stays on the available area.
    QTest::newRow("640x480") << window << openbox << QRect(0, 0, 640, 480)
                             << QRect(1, 20, 660, 567);
    // 588 pixels of frame fit into 600: still centred.
    QTest::newRow("800x600") << window << openbox << QRect(0, 0, 800, 600)
                             << QRect(70, 26, 660, 567);
    QTest::newRow("800x480") << window << openbox << QRect(0, 0, 800, 480)
                             << QRect(70, 20, 660, 567);
    QTest::newRow("640x480 with a panel on the left")
        << window << openbox << QRect(48, 0, 592, 480) << QRect(49, 20, 660, 567);
    QTest::newRow("no frame, 640x480")
        << window << QMargins() << QRect(0, 0, 640, 480) << QRect(0, 0, 660, 567);
    // A second screen to the right of the first.
    QTest::newRow("second screen")
        << window << openbox << QRect(1920, 0, 1280, 1024) << QRect(2230, 238, 660, 567);
}

void Placement::centredClient()
{
    QFETCH(const QSize, client);
    QFETCH(const QMargins, frame);
    QFETCH(const QRect, available);
    QFETCH(const QRect, expected);
    QCOMPARE(::centredClient(client, frame, available), expected);
}

void Placement::plausibleFrame_data()
{
    using Sides = std::array<std::uint32_t, 4>;
    QTest::addColumn<Sides>("extents");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QMargins>("margins");
    // The property's order is left, right, top, bottom.
    QTest::newRow("openbox") << Sides{1, 2, 20, 3} << true << QMargins(1, 20, 2, 3);
    QTest::newRow("title bar only") << Sides{0, 0, 37, 0} << true << QMargins(0, 37, 0, 0);
    QTest::newRow("no frame at all") << Sides{0, 0, 0, 0} << false << QMargins();
    QTest::newRow("widest") << Sides{512, 512, 512, 512} << true << QMargins(512, 512, 512, 512);
    QTest::newRow("one side too wide") << Sides{1, 1, 513, 1} << false << QMargins();
    QTest::newRow("3000 on every side") << Sides{3000, 3000, 3000, 3000} << false << QMargins();
    QTest::newRow("largest int") << Sides{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff} << false
                                 << QMargins();
    QTest::newRow("negative as int") << Sides{4, 4, 0xffffffe2, 4} << false << QMargins();
}

void Placement::plausibleFrame()
{
    using Sides = std::array<std::uint32_t, 4>;
    QFETCH(const Sides, extents);
    QFETCH(const bool, taken);
    QFETCH(const QMargins, margins);
    const std::optional<QMargins> frame = x11::plausibleFrame(extents);
    QCOMPARE(frame.has_value(), taken);
    if (frame) {
        QCOMPARE(*frame, margins);
    }
}

QTEST_APPLESS_MAIN(Placement)
#include "tst_placement.moc"
