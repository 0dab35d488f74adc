// SPDX-License-Identifier: MIT
#include "window/startup/sessionbus.h"

#include <QTest>

// The session bus found in the runtime directory is named to the bus library by an address,
// in which every byte of the socket's path outside D-Bus's unescaped set is written %XX: a
// comma, a semicolon or an equals sign left as it is would end the path or the address, and
// the bus would be looked for elsewhere.
class SessionBusTest : public QObject {
    Q_OBJECT

private slots:
    void socketAddress_data();
    void socketAddress();
};

void SessionBusTest::socketAddress_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("address");

    QTest::newRow("plain") << QByteArray("/run/user/1000/bus")
                           << QByteArray("unix:path=/run/user/1000/bus");
    QTest::newRow("every unescaped byte")
        << QByteArray("/AZaz09-_.*/bus") << QByteArray("unix:path=/AZaz09-_.*/bus");
    QTest::newRow("space, comma and percent")
        << QByteArray("/tmp/run time, 100%/bus")
        << QByteArray("unix:path=/tmp/run%20time%2c%20100%25/bus");
    QTest::newRow("address syntax")
        << QByteArray("/a;b=c:d/bus") << QByteArray("unix:path=/a%3bb%3dc%3ad/bus");
    QTest::newRow("backslash and quotes")
        << QByteArray("/a\\b'c\"/bus") << QByteArray("unix:path=/a%5cb%27c%22/bus");
    QTest::newRow("control bytes")
        << QByteArray("/a\nb\tc\x01/bus") << QByteArray("unix:path=/a%0ab%09c%01/bus");
    // Bytes above 0x7f are escaped as themselves, not as negative numbers.
    QTest::newRow("UTF-8") << QByteArray("/caf\xc3\xa9/bus")
                           << QByteArray("unix:path=/caf%c3%a9/bus");
    QTest::newRow("empty") << QByteArray() << QByteArray("unix:path=");
}

void SessionBusTest::socketAddress()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, address);
    QCOMPARE(unixSocketAddress(path), address);
}

QTEST_APPLESS_MAIN(SessionBusTest)
#include "tst_sessionbus.moc"
