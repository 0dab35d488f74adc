// SPDX-License-Identifier: MIT
#pragma once

#include "rules/colortable.h"

#include <QString>
#include <QWidget>

class Announcer;
class QPainter;

enum class Border { None = 0, Single = 1 };

// What a label stands for to a player who hears the board instead of seeing it. Set once
// when the window is laid out; the accessible name, role and state are worked out from it
// and from the label's current properties (window/formlabelaccessible.cpp).
enum class Meaning {
    Text,       // reads its caption: title, credits, headers, hints, messages
    Cell,       // a board cell of row, position
    PlaceCount, // the "PLACE OK" count of row
    ColorCount, // the "COLOR OK" count of row
    Selector,   // the selector of position
    RowNumber,  // the number of row
    Palette,    // a palette entry: its colour
    EnterRow,   // "ENTER ROW"
    Answer,     // the answer row at position
    Message,    // the end of a game: reads its caption, and is announced when it appears
};

// What changed on a label, as far as a screen reader is told of it.
enum class LabelChange { Name, Border, Shown };

struct LabelMeaning {
    Meaning kind = Meaning::Text;
    int row = 0;      // 1 to 15 where the label belongs to a row
    int position = 0; // 1 to 4 where it belongs to a position
};

// The one kind of control the board is made of: a rectangle filled with its back colour,
// an optional one-pixel border and a caption centred at the top. It offers the properties
// the game logic uses under the names the logic uses, and a click that is delivered only
// while the label is visible and enabled. A disabled label looks exactly like an enabled one.
class FormLabel : public QWidget {
    Q_OBJECT

public:
    explicit FormLabel(QWidget* parent = nullptr);

    [[nodiscard]] ColorValue BackColor() const { return backColor; }
    void setBackColor(ColorValue value);

    [[nodiscard]] ColorValue ForeColor() const { return foreColor; }
    void setForeColor(ColorValue value);

    [[nodiscard]] Border BorderStyle() const { return borderStyle; }
    void setBorderStyle(Border style);

    [[nodiscard]] QString Caption() const { return caption; }
    void setCaption(const QString& text);

    [[nodiscard]] int Top() const { return y(); }
    void setTop(int top) { move(x(), top); }

    // The label's own flag, as the logic sets it; isVisible() is also false while the window
    // itself is not shown.
    [[nodiscard]] bool Visible() const { return !isHidden(); }
    // Showing and hiding also tell assistive technology, which reads only what is shown.
    void setVisible(bool visible) override;
    [[nodiscard]] bool Enabled() const { return isEnabled(); }

    [[nodiscard]] const LabelMeaning& meaning() const { return labelMeaning; }
    void setMeaning(const LabelMeaning& value) { labelMeaning = value; }

    // Where the label's changes are spoken; none until the window sets it.
    void setAnnouncer(Announcer* value) { announcer = value; }

    // A click that does not come from the mouse (an assistive tool's press): delivered,
    // like a mouse click, only while the label is shown and enabled.
    void clickIfDeliverable();

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawBorder(QPainter& painter) const;
    // Tells assistive technology that what it reads from this label has changed.
    void announceName();
    void announceBorder();
    void announceVisibility();

    ColorValue backColor = black;
    ColorValue foreColor = colorOf(Peg::White);
    Border borderStyle = Border::None;
    QString caption;
    LabelMeaning labelMeaning;
    Announcer* announcer = nullptr;
    bool pressed = false;
};

// The one place where a 0x00BBGGRR colour value becomes a Qt colour.
QColor toQColor(ColorValue value);
