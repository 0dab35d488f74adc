// SPDX-License-Identifier: MIT
// The window as the player first sees it.

#include "support/gamedriver.h"
#include "window/designtime.h"

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include <vector>

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { game = std::make_unique<GameDriver>(); }
    void cleanup() { game.reset(); }

    void windowFrame();
    void menu();
    void labelsCarryTheirNames();
    void checkRows_data();
    void checkRows();
    void gridLinesUp();
    void bordersAndVisibilityAtCreation();
    void everyCaptionFitsItsLabel();
    void fontsAreTheListedFaces();
    void borderIsDrawnAndDisabledLooksEnabled();
    void colorsReachQtRedFirst();
    void timerRunsFromCreation();
    void valuesAfterLoad();

private:
    std::unique_ptr<GameDriver> game;
};

void LayoutTest::windowFrame()
{
    const Frmzorvanquil& form = game->form;
    QCOMPARE(form.windowTitle(), QStringLiteral("ZORVANQUIL"));
    QCOMPARE(form.client.size(), design::clientSize);
    QCOMPARE(form.client.y(), form.menuBar()->height());
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.client.palette().color(QPalette::Window), QColor(Qt::black));
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    const QPoint screenCentre = form.screen()->availableGeometry().center();
    QVERIFY2((form.geometry().center() - screenCentre).manhattanLength() <= 1,
             qPrintable(QStringLiteral("window at %1,%2 %3 x %4, screen centre %5,%6")
                            .arg(form.geometry().x())
                            .arg(form.geometry().y())
                            .arg(form.geometry().width())
                            .arg(form.geometry().height())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
}

void LayoutTest::menu()
{
    const QList<QAction*> bar = game->form.menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("File"));
    const QList<QAction*> items = game->form.Mnufile->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0), game->form.Mnustart);
    QCOMPARE(items.at(1), game->form.Mnuend);
    QCOMPARE(game->form.Mnustart->text(), QStringLiteral("Start"));
    QCOMPARE(game->form.Mnustart->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(game->form.Mnuend->text(), QStringLiteral("Quit"));
    QVERIFY(game->form.Mnuend->shortcut().isEmpty());
}

// Each label carries its name in the code as its object name, once: that is how the tests,
// and a tool reading the widget tree, tell one label from another.
void LayoutTest::labelsCarryTheirNames()
{
    const Frmzorvanquil& form = game->form;
    QStringList expected{"Lblotsikko", "Lblxot",   "Lblplace", "Label1",
                         "Lblround",   "Lblready", "Lblfailed"};
    QList<const FormLabel*> members{&form.Lblotsikko, &form.Lblxot,   &form.Lblplace, &form.Label1,
                                    &form.Lblround,   &form.Lblready, &form.Lblfailed};
    const auto array = [&](const char* name, const auto& labels) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            expected << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
            members << &labels[i];
        }
    };
    array("Lbl1", form.Lbl1);
    array("Lbl2", form.Lbl2);
    array("Lblcolors", form.Lblcolors);
    array("Lbl3", form.Lbl3);
    array("Lbl4", form.Lbl4);
    array("Lbloikein", form.Lbloikein);
    array("Lblmodel", form.Lblmodel);
    array("Lblclick", form.Lblclick);

    QStringList named;
    for (const FormLabel* label : labelsOf(form)) {
        named << label->objectName();
    }
    QCOMPARE(named.size(), 132);
    named.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(named, sortedExpected); // each name once, and no other label
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(&labelNamed(form, expected.at(i)), members.at(i));
    }
}

// The layout's own check rows, and the single labels, which no formula places.
void LayoutTest::checkRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* name, QRect geometry) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry;
    };
    row("Lblcolors(0)", {184, 152, 17, 17});
    row("Lblcolors(59)", {256, 488, 17, 17});
    row("Lbl2(14)", {160, 488, 17, 17});
    row("Lbl1(3)", {256, 128, 17, 17});
    row("Lbloikein(3)", {256, 520, 17, 17});
    row("Lblmodel(7)", {560, 320, 17, 17});
    row("Lblclick(3)", {536, 400, 65, 17});
    row("Lblotsikko", {56, 8, 545, 73});
    row("Lblxot", {56, 80, 545, 25});
    row("Lblplace", {280, 128, 81, 17});
    row("Label1", {376, 128, 81, 17});
    row("Lblround", {56, 152, 89, 17});
    row("Lblready", {432, 152, 105, 17});
    row("Lblfailed", {288, 520, 89, 17});
}

void LayoutTest::checkRows()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QCOMPARE(labelNamed(game->form, name).geometry(), geometry);
}

// Columns are shared from the selectors down to the answer row, rows keep a 24-pixel pitch
// from the row numbers across to the counts, and nothing reaches past 601 or 537.
void LayoutTest::gridLinesUp()
{
    const Frmzorvanquil& form = game->form;
    for (int p = 0; p < positionCount; ++p) {
        const int column = form.Lbl1[p].x();
        QCOMPARE(column, 184 + 24 * p);
        QCOMPARE(form.Lbloikein[p].x(), column);
        for (int r = 0; r < rowCount; ++r) {
            QCOMPARE(form.Lblcolors[boardIndex(r + 1, p + 1)].x(), column);
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        const int top = 152 + 24 * r;
        QCOMPARE(form.Lbl2[r].Top(), top);
        QCOMPARE(form.Lbl3[r].Top(), top);
        QCOMPARE(form.Lbl4[r].Top(), top);
        QCOMPARE(form.Lblcolors[boardIndex(r + 1, 1)].Top(), top);
    }
    for (int k = 0; k < pegColorCount; ++k) {
        QCOMPARE(form.Lblmodel[k].Top(), 152 + 24 * k);
        QCOMPARE(form.Lblmodel[k].BackColor(), colorTable[k]);
    }
    for (int j = 1; j < 4; ++j) {
        QCOMPARE(form.Lblclick[j].Top() - form.Lblclick[j - 1].Top(), 16);
    }
    int right = 0;
    int bottom = 0;
    for (const FormLabel* label : labelsOf(form)) {
        right = std::max(right, label->geometry().right());
        bottom = std::max(bottom, label->geometry().bottom());
    }
    QCOMPARE(right, 600);  // the last pixel column; the edge is at 601
    QCOMPARE(bottom, 536); // the last pixel row; the edge is at 537
}

void LayoutTest::bordersAndVisibilityAtCreation()
{
    const Frmzorvanquil& form = game->form;
    // Compared by name, in name order: the labels' own order is the order they are read in.
    const auto names = [](const QList<const FormLabel*>& labels) {
        QStringList list;
        for (const FormLabel* label : labels) {
            list << label->objectName();
        }
        list.sort();
        return list;
    };
    QList<const FormLabel*> withBorder;
    QList<const FormLabel*> hidden;
    for (const FormLabel* label : labelsOf(form)) {
        if (label->BorderStyle() == Border::Single) {
            withBorder << label;
        }
        if (!label->Visible()) {
            hidden << label;
        }
        QVERIFY(label->Enabled());
    }
    QCOMPARE(names(withBorder), names({&form.Lblround, &form.Lbl1.front(), &form.Lbl2.front()}));
    QList<const FormLabel*> expectHidden{&form.Lblround, &form.Lblready, &form.Lblfailed};
    for (const FormLabel& entry : form.Lblmodel) {
        expectHidden << &entry;
    }
    for (const FormLabel& hint : form.Lblclick) {
        expectHidden << &hint;
    }
    QCOMPARE(names(hidden), names(expectHidden));
    for (const FormLabel& cell : form.Lblcolors) {
        QCOMPARE(cell.BackColor(), black);
    }
    for (const FormLabel& cell : form.Lbloikein) {
        QCOMPARE(cell.BackColor(), black);
    }
    for (int r = 0; r < rowCount; ++r) {
        QCOMPARE(form.Lbl2[r].Caption(), QString::number(r + 1));
        QVERIFY(form.Lbl3[r].Caption().isEmpty());
        QVERIFY(form.Lbl4[r].Caption().isEmpty());
    }
    const QStringList hints{QStringLiteral("CLICK"), QStringLiteral("COLORS"),
                            QStringLiteral("FOR"), QStringLiteral("CHOOSE!")};
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(form.Lblclick[j].Caption(), hints.at(j));
    }
    QCOMPARE(form.Lblxot.ForeColor(), ColorValue{0x00C000});
}

// The 0x00BBGGRR values reach Qt with red in the low byte: each palette entry as its colour.
void LayoutTest::colorsReachQtRedFirst()
{
    const std::array<QColor, pegColorCount> drawn{
        QColor(255, 255, 255), QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(255, 255, 0),
        QColor(0, 255, 0),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(128, 128, 128)};
    for (int k = 0; k < pegColorCount; ++k) {
        QCOMPARE(toQColor(game->form.Lblmodel[k].BackColor()), drawn.at(k));
    }
}

// Captions are drawn at the top of the label, centred: every one must fit whole, the counts
// included, whatever font stood in.
void LayoutTest::everyCaptionFitsItsLabel()
{
    std::vector<std::pair<const FormLabel*, QString>> shown;
    for (const FormLabel* label : labelsOf(game->form)) {
        if (!label->Caption().isEmpty()) {
            shown.emplace_back(label, label->Caption());
        }
    }
    for (const QString& count : {QStringLiteral(" 0"), QStringLiteral(" 4")}) {
        shown.emplace_back(&game->form.Lbl3.front(), count);
        shown.emplace_back(&game->form.Lbl4.front(), count);
    }
    for (const auto& [label, caption] : shown) {
        // The caption's ink, placed as it is drawn: centred, its line at the label's top.
        const QFontMetrics metrics(label->font());
        const QRect ink = metrics.tightBoundingRect(caption).translated(
            (label->width() - metrics.horizontalAdvance(caption)) / 2, metrics.ascent());
        QVERIFY2(QRect(QPoint(0, 0), label->size()).contains(ink),
                 qPrintable(QStringLiteral("'%1' inks %2,%3 %4 x %5 outside its %6 x %7 label")
                                .arg(caption)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(label->width())
                                .arg(label->height())));
    }
}

void LayoutTest::fontsAreTheListedFaces()
{
    struct Expected {
        const FormLabel& label;
        const char* family;
        qreal points;
        bool bold;
        bool italic;
    };
    const Frmzorvanquil& form = game->form;
    const std::array<Expected, 4> expected{{
        {form.Lblplace, "Liberation Sans", 8.25, true, false},
        {form.Lbl2[14], "Liberation Sans", 8.25, true, false},
        {form.Lblotsikko, "Comic Neue", 48, true, true},
        {form.Lblxot, "Lato", 12, true, true},
    }};
    for (const Expected& e : expected) {
        const QFontInfo info(e.label.font());
        // fontconfig may add the foundry, as in "Nimbus Sans [urw]".
        QCOMPARE(info.family().section(QStringLiteral(" ["), 0, 0), QString::fromLatin1(e.family));
        QCOMPARE(e.label.font().pointSizeF(), e.points);
        QCOMPARE(e.label.font().bold(), e.bold);
        QCOMPARE(info.italic(), e.italic);
    }
    QCOMPARE(form.Lblxot.font().weight(), QFont::Black);
    // 8.25 points at 96 dpi is 11 pixels: the program scales nothing itself.
    QCOMPARE(QFontInfo(form.Lblplace.font()).pixelSize(), 11);
}

void LayoutTest::borderIsDrawnAndDisabledLooksEnabled()
{
    FormLabel& selector = game->form.Lbl1[0];
    const QImage enabled = selector.grab().toImage();
    QCOMPARE(enabled.pixelColor(0, 8), QColor(Qt::white));
    QCOMPARE(enabled.pixelColor(16, 8), QColor(Qt::white));
    QCOMPARE(game->form.Lbl1[1].grab().toImage().pixelColor(0, 8), QColor(Qt::black));
    selector.setEnabled(false);
    QCOMPARE(selector.grab().toImage(), enabled);
}

// The kernel itself holds the 1 ms period, so the ticks follow its clock.
void LayoutTest::timerRunsFromCreation()
{
    const Frmzorvanquil fresh;
    QVERIFY(fresh.Timer1.isActive());
    QCOMPARE(fresh.Timer1.interval(), 1);
    QCOMPARE(fresh.Timer1.armedPeriod(), std::chrono::nanoseconds(std::chrono::milliseconds(1)));
}

// The load sets the first row and position; every other value is still unset (reads 0).
void LayoutTest::valuesAfterLoad()
{
    const FormValues& v = game->form.values();
    QCOMPARE(v.row, 1);
    QCOMPARE(v.slot, 1);
    for (const float value :
         {v.draw1, v.draw2, v.draw3, v.draw4, v.secret1, v.secret2, v.secret3, v.secret4}) {
        QCOMPARE(value, 0.0F);
    }
    QCOMPARE(v.placeOk + v.colorOk + v.emptyCount + v.cellIndex, 0);
}

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
