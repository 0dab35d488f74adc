// SPDX-License-Identifier: MIT
// The plain pieces of the rules, without a window.

#include "rules/board.h"
#include "rules/colortable.h"
#include "rules/counttext.h"
#include "rules/secretsource.h"

#include <QTest>

#include <cmath>
#include <limits>

class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void colorValueRoundTrip_data();
    void colorValueRoundTrip();
    void valuesWithoutCode_data();
    void valuesWithoutCode();
    void cellIndexOfRowAndPosition_data();
    void cellIndexOfRowAndPosition();
    void uniformValueToCode_data();
    void uniformValueToCode();
    void uniformFromBitsStaysBelowOne();
    void countTextKeepsThePlaceOfTheSign();
};

// Each code's colour value holds red in the low byte, and reads back as that code. The
// expected colours are written as red, green, blue bytes, the way a colour is usually named.
void RulesTest::colorValueRoundTrip_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("white") << 0 << 255 << 255 << 255;
    QTest::newRow("red") << 1 << 255 << 0 << 0;
    QTest::newRow("blue") << 2 << 0 << 0 << 255;
    QTest::newRow("yellow") << 3 << 255 << 255 << 0;
    QTest::newRow("green") << 4 << 0 << 255 << 0;
    QTest::newRow("magenta") << 5 << 255 << 0 << 255;
    QTest::newRow("cyan") << 6 << 0 << 255 << 255;
    QTest::newRow("grey") << 7 << 128 << 128 << 128;
}

void RulesTest::colorValueRoundTrip()
{
    QFETCH(int, code);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const ColorValue value = colorTable.at(static_cast<std::size_t>(code));
    QCOMPARE(value, static_cast<ColorValue>(red | green << 8 | blue << 16));
    QCOMPARE(codeOfColor(value), std::optional<ColorCode>(code));
}

void RulesTest::valuesWithoutCode_data()
{
    QTest::addColumn<ColorValue>("value");
    QTest::newRow("black, the empty cell") << black;
    QTest::newRow("near red") << ColorValue{0x0000FE};
    QTest::newRow("the credits green") << ColorValue{0x00C000};
    QTest::newRow("near grey") << ColorValue{0x7F7F7F};
}

void RulesTest::valuesWithoutCode()
{
    QFETCH(ColorValue, value);
    QCOMPARE(codeOfColor(value), std::nullopt);
}

void RulesTest::cellIndexOfRowAndPosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("cell");
    QTest::newRow("first cell") << 1 << 1 << 0;
    QTest::newRow("end of row 1") << 1 << 4 << 3;
    QTest::newRow("start of row 2") << 2 << 1 << 4;
    QTest::newRow("last cell") << 15 << 4 << 59;
}

void RulesTest::cellIndexOfRowAndPosition()
{
    QFETCH(int, row);
    QFETCH(int, position);
    QFETCH(int, cell);
    QCOMPARE(boardIndex(row, position), cell);
}

void RulesTest::uniformValueToCode_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("code");
    const float below = [] { return std::nextafter(0.125F, 0.0F); }();
    QTest::newRow("zero") << 0.0F << 0;
    QTest::newRow("just below an eighth") << below << 0;
    QTest::newRow("an eighth") << 0.125F << 1;
    QTest::newRow("seven eighths") << 0.875F << 7;
    QTest::newRow("largest float below one") << std::nextafter(1.0F, 0.0F) << 7;
}

void RulesTest::uniformValueToCode()
{
    QFETCH(float, r);
    QFETCH(int, code);
    QCOMPARE(codeFromUniform(r), static_cast<ColorCode>(code));
}

void RulesTest::uniformFromBitsStaysBelowOne()
{
    QCOMPARE(uniformFromBits(0), 0.0F);
    const float top = uniformFromBits(std::numeric_limits<std::uint32_t>::max());
    QVERIFY(top < 1.0F);
    QCOMPARE(codeFromUniform(top), ColorCode{7});
    // The low byte does not reach the value: what is left is exact in a float.
    QCOMPARE(uniformFromBits(0x000000FFU), 0.0F);
    QCOMPARE(uniformFromBits(0x20000000U), 0.125F);
}

void RulesTest::countTextKeepsThePlaceOfTheSign()
{
    const QStringList expected{QStringLiteral(" 0"), QStringLiteral(" 1"), QStringLiteral(" 2"),
                               QStringLiteral(" 3"), QStringLiteral(" 4")};
    for (int n = 0; n <= 4; ++n) {
        QCOMPARE(countText(n), expected.at(n));
    }
}

QTEST_APPLESS_MAIN(RulesTest)
#include "tst_rules.moc"
