#include "support/gamedriver.h"

#include "rules/board.h"
#include "window/startup.h"

#include <QAction>
#include <QTest>

namespace {

constexpr int tickLimit = 1'000'000; // far beyond the ~4096 ticks a given code needs

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

GameDriver::GameDriver()
{
    form.Timer1.stop(); // before the event loop first runs: no tick has happened yet
    showCentred(form);
    if (!QTest::qWaitForWindowExposed(&form)) {
        qFatal("the window was not exposed");
    }
}

void GameDriver::click(const FormLabel& label)
{
    clickAt(label.geometry().center());
}

void GameDriver::clickAt(QPoint clientPos)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      form.client.mapTo(&form, clientPos));
}

void GameDriver::pressF1()
{
    QTest::keyClick(form.windowHandle(), Qt::Key_F1);
}

void GameDriver::start()
{
    form.Mnustart->trigger();
}

void GameDriver::tick(int count)
{
    for (int i = 0; i < count; ++i) {
        form.Timer1_Timer();
    }
}

void GameDriver::tickUntilDraws(const Row& code)
{
    for (int i = 0; i < tickLimit; ++i) {
        tick();
        const FormValues& v = form.values();
        if (pegOf(v.draw1) == code[0] && pegOf(v.draw2) == code[1] && pegOf(v.draw3) == code[2] &&
            pegOf(v.draw4) == code[3]) {
            return;
        }
    }
    qFatal("the draws never held %s", toText(code).constData());
}

void GameDriver::choose(int position)
{
    click(form.Lbl1[position - 1]);
}

void GameDriver::paint(int position, Peg peg)
{
    choose(position);
    click(form.Lblmodel[code(peg)]);
}

void GameDriver::paintRow(const Row& row)
{
    for (int p = 1; p <= positionCount; ++p) {
        paint(p, row[p - 1]);
    }
}

void GameDriver::submit()
{
    click(form.Lblround);
}

Row GameDriver::secret() const
{
    const FormValues& v = form.values();
    return {pegOf(v.secret1), pegOf(v.secret2), pegOf(v.secret3), pegOf(v.secret4)};
}

Row GameDriver::missingRow() const
{
    Row row = secret();
    for (Peg& peg : row) {
        peg = static_cast<Peg>((code(peg) + 1) % pegColorCount);
    }
    return row;
}

ColorValue GameDriver::cell(int row, int position) const
{
    return form.Lblcolors[boardIndex(row, position)].BackColor();
}

QStringList GameDriver::snapshot() const
{
    QStringList lines;
    const auto describe = [&lines](const QString& name, const FormLabel& label) {
        lines << QStringLiteral("%1 %2,%3 back=%4 border=%5 caption='%6' visible=%7 enabled=%8")
                     .arg(name)
                     .arg(label.x())
                     .arg(label.Top())
                     .arg(label.BackColor(), 6, 16, QLatin1Char('0'))
                     .arg(static_cast<int>(label.BorderStyle()))
                     .arg(label.Caption())
                     .arg(yesNo(label.Visible()))
                     .arg(yesNo(label.Enabled()));
    };
    const auto describeAll = [&describe](const QString& name, const auto& labels) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            describe(QStringLiteral("%1(%2)").arg(name).arg(i), labels[i]);
        }
    };
    describe(QStringLiteral("Lblotsikko"), form.Lblotsikko);
    describe(QStringLiteral("Lblxot"), form.Lblxot);
    describe(QStringLiteral("Lblplace"), form.Lblplace);
    describe(QStringLiteral("Label1"), form.Label1);
    describe(QStringLiteral("Lblround"), form.Lblround);
    describe(QStringLiteral("Lblready"), form.Lblready);
    describe(QStringLiteral("Lblfailed"), form.Lblfailed);
    describeAll(QStringLiteral("Lbl1"), form.Lbl1);
    describeAll(QStringLiteral("Lbl2"), form.Lbl2);
    describeAll(QStringLiteral("Lblcolors"), form.Lblcolors);
    describeAll(QStringLiteral("Lbl3"), form.Lbl3);
    describeAll(QStringLiteral("Lbl4"), form.Lbl4);
    describeAll(QStringLiteral("Lbloikein"), form.Lbloikein);
    describeAll(QStringLiteral("Lblmodel"), form.Lblmodel);
    describeAll(QStringLiteral("Lblclick"), form.Lblclick);
    const FormValues& v = form.values();
    lines << QStringLiteral("row=%1 slot=%2 secret=%3")
                 .arg(v.row)
                 .arg(v.slot)
                 .arg(QString::fromLatin1(toText(secret())));
    return lines;
}

std::vector<const FormLabel*> allLabels(const Frmzorvanquil& form)
{
    std::vector<const FormLabel*> labels{&form.Lblotsikko, &form.Lblxot,   &form.Lblplace,
                                         &form.Label1,     &form.Lblround, &form.Lblready,
                                         &form.Lblfailed};
    const auto add = [&labels](const auto& array) {
        for (const FormLabel& label : array) {
            labels.push_back(&label);
        }
    };
    add(form.Lbl1);
    add(form.Lbl2);
    add(form.Lblcolors);
    add(form.Lbl3);
    add(form.Lbl4);
    add(form.Lbloikein);
    add(form.Lblmodel);
    add(form.Lblclick);
    return labels;
}

QStringList changes(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i >= before.size() || before.at(i) != after.at(i)) {
            changed << after.at(i);
        }
    }
    return changed;
}

Peg pegOf(float code)
{
    return static_cast<Peg>(static_cast<ColorCode>(code));
}

QByteArray toText(const Row& row)
{
    QByteArray text;
    for (const Peg peg : row) {
        if (!text.isEmpty()) {
            text += ", ";
        }
        text += colorNames.at(static_cast<std::size_t>(code(peg)));
    }
    return text;
}
