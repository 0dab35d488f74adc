#pragma once

#include "rules/colortable.h"

#include <QString>
#include <QWidget>

enum class Border { None = 0, Single = 1 };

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

    [[nodiscard]] bool Visible() const { return !isHidden(); }
    [[nodiscard]] bool Enabled() const { return isEnabled(); }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColorValue backColor = black;
    ColorValue foreColor = colorOf(Peg::White);
    Border borderStyle = Border::None;
    QString caption;
    bool pressed = false;
};

// The one place where a 0x00BBGGRR colour value becomes a Qt colour.
QColor toQColor(ColorValue value);
