// SPDX-License-Identifier: MIT
#pragma once

#include "rules/colortable.h"
#include "window/labelmeaning.h"

#include <QString>
#include <QWidget>

class QPainter;

enum class Border { None = 0, Single = 1 };

// The one kind of control the board is made of: a rectangle filled with its back colour,
// an optional one-pixel border and a caption centred at the top. It offers the properties
// the game logic uses under the names the logic uses, and a click that is delivered only
// while the label is visible and enabled. A disabled label looks exactly like an enabled one.
// What it means to a screen reader is one more property; what a screen reader is told of its
// changes is the accessibility side's business (window/accessibility/).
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
    void setVisible(bool visible) override;
    [[nodiscard]] bool Enabled() const { return isEnabled(); }

    [[nodiscard]] const LabelMeaning& meaning() const { return labelMeaning; }
    void setMeaning(const LabelMeaning& value) { labelMeaning = value; }

    // A click that does not come from the mouse (an assistive tool's press): delivered,
    // like a mouse click, only while the label is shown and enabled.
    void clickIfDeliverable();

signals:
    void Click();
    // After each change a screen reader hears of: the name (colour or caption), the border,
    // or the label shown.
    void changed(LabelChange what);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawBorder(QPainter& painter) const;

    ColorValue backColor = black;
    ColorValue foreColor = colorOf(Peg::White);
    Border borderStyle = Border::None;
    QString caption;
    LabelMeaning labelMeaning;
    bool pressed = false;
};

// The one place where a 0x00BBGGRR colour value becomes a Qt colour.
QColor toQColor(ColorValue value);
