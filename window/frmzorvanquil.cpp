// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"

#include "window/accessibility/factories.h"
#include "window/accessibility/labelevents.h"
#include "window/designtime.h"
#include "window/fonts.h"

#include <QDir>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>

#include <algorithm>
#include <utility>

namespace {

// The object name is the label's name in the code, "Lblround" or "Lblcolors(12)", as on a
// designed form: tests and tools find a label by it.
QString arrayName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

void place(FormLabel& label, const QString& name, QWidget& parent, const QRect& geometry,
           const QFont& font)
{
    label.setObjectName(name);
    label.setParent(&parent);
    label.setGeometry(geometry);
    label.setFont(font);
}

void placeText(FormLabel& label, const QString& name, QWidget& parent, const QRect& geometry,
               const QString& caption)
{
    place(label, name, parent, geometry, standardFont());
    label.setCaption(caption);
}

} // namespace

Frmzorvanquil::Frmzorvanquil(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("ZORVANQUIL"));
    // The icons live in this static library; the linker would drop their unused registration.
    Q_INIT_RESOURCE(icons);
    // Every size the build rendered from the icon's one drawing.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files)) {
        icon.addFile(icons.filePath(name));
    }
    setWindowIcon(icon);
    installAccessibleFactories();
    createMenu();
    createControls();
    wireEvents();

    // The window keeps its design size: the client area is fixed, the frame follows it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1.setInterval(1);
    Timer1.start();

    Form_Load();
}

void Frmzorvanquil::createMenu()
{
    // Plain texts: no access keys.
    Mnufile = menuBar()->addMenu(QStringLiteral("File"));
    Mnustart = Mnufile->addAction(QStringLiteral("Start"));
    Mnustart->setShortcut(QKeySequence(Qt::Key_F1));
    Mnuend = Mnufile->addAction(QStringLiteral("Quit"));
}

void Frmzorvanquil::createControls()
{
    using namespace design;

    client.setFixedSize(clientSize);
    QPalette palette = client.palette();
    palette.setColor(QPalette::Window, Qt::black);
    client.setPalette(palette);
    client.setAutoFillBackground(true);
    setCentralWidget(&client);

    place(Lblotsikko, QStringLiteral("Lblotsikko"), client, title, titleFont());
    Lblotsikko.setCaption(QStringLiteral("ZORVANQUIL"));
    place(Lblxot, QStringLiteral("Lblxot"), client, credits, creditsFont());
    Lblxot.setForeColor(creditsColor);
    Lblxot.setCaption(QStringLiteral("A code-breaking game for one player"));

    placeText(Lblplace, QStringLiteral("Lblplace"), client, placeHeader,
              QStringLiteral("PLACE OK"));
    placeText(Label1, QStringLiteral("Label1"), client, colorHeader, QStringLiteral("COLOR OK"));
    placeText(Lblround, QStringLiteral("Lblround"), client, enterRow, QStringLiteral("ENTER ROW"));
    Lblround.setMeaning({Meaning::EnterRow});
    Lblround.setBorderStyle(Border::Single);
    Lblround.hide();
    placeText(Lblready, QStringLiteral("Lblready"), client, winMessage,
              QStringLiteral("YOU DID IT!!!"));
    Lblready.setMeaning({Meaning::Message});
    Lblready.hide();
    placeText(Lblfailed, QStringLiteral("Lblfailed"), client, lossMessage,
              QStringLiteral("YOU FAILED!!!"));
    Lblfailed.setMeaning({Meaning::Message});
    Lblfailed.hide();

    for (int i = 0; i < positionCount; ++i) {
        const int left = boardLeft + rowPitch * i;
        placeText(Lbl1[i], arrayName("Lbl1", i), client, square(left, selectorTop),
                  QString::number(i + 1));
        Lbl1[i].setMeaning({Meaning::Selector, 0, i + 1});
        place(Lbloikein[i], arrayName("Lbloikein", i), client, square(left, answerTop),
              standardFont());
        Lbloikein[i].setMeaning({Meaning::Answer, 0, i + 1});
    }
    Lbl1[0].setBorderStyle(Border::Single);

    for (int i = 0; i < rowCount; ++i) {
        const int top = boardTop + rowPitch * i;
        placeText(Lbl2[i], arrayName("Lbl2", i), client, square(rowNumberLeft, top),
                  QString::number(i + 1));
        Lbl2[i].setMeaning({Meaning::RowNumber, i + 1});
        placeText(Lbl3[i], arrayName("Lbl3", i), client, square(placeCountLeft, top), QString());
        Lbl3[i].setMeaning({Meaning::PlaceCount, i + 1});
        placeText(Lbl4[i], arrayName("Lbl4", i), client, square(colorCountLeft, top), QString());
        Lbl4[i].setMeaning({Meaning::ColorCount, i + 1});
    }
    Lbl2[0].setBorderStyle(Border::Single);

    for (int n = 0; n < cellCount; ++n) {
        place(Lblcolors[n], arrayName("Lblcolors", n), client,
              square(boardLeft + rowPitch * (n % positionCount),
                     boardTop + rowPitch * (n / positionCount)),
              standardFont());
        Lblcolors[n].setMeaning({Meaning::Cell, n / positionCount + 1, n % positionCount + 1});
    }

    for (int k = 0; k < pegColorCount; ++k) {
        place(Lblmodel[k], arrayName("Lblmodel", k), client,
              square(paletteLeft, boardTop + rowPitch * k), standardFont());
        Lblmodel[k].setBackColor(colorTable[k]);
        Lblmodel[k].setMeaning({Meaning::Palette});
        Lblmodel[k].hide();
    }

    const std::array<QString, 4> hints{QStringLiteral("CLICK"), QStringLiteral("COLORS"),
                                       QStringLiteral("FOR"), QStringLiteral("CHOOSE!")};
    for (int j = 0; j < 4; ++j) {
        placeText(Lblclick[j], arrayName("Lblclick", j), client,
                  QRect({hintLeft, hintTop + hintPitch * j}, hintSize), hints[j]);
        Lblclick[j].hide();
    }

    // Assistive technology walks the labels in the order of the client's children: make it
    // the order in which the window is read, top to bottom, then left to right. Of the labels
    // only the title and the credits, and the hints, overlap; each keeps its stacking.
    QList<FormLabel*> labels = client.findChildren<FormLabel*>(Qt::FindDirectChildrenOnly);
    std::ranges::stable_sort(labels, [](const FormLabel* a, const FormLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (FormLabel* label : std::as_const(labels)) {
        label->raise();
        // Last, so that the labels' own design-time values are not announced.
        reportChanges(*label);
        announceChanges(*label, announcer);
    }
    announcer.setParent(&client);
}
