#include "window/formlabel.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>

QColor toQColor(ColorValue value)
{
    constexpr ColorValue byte = 0xFFU;
    return {static_cast<int>(value & byte), static_cast<int>((value >> 8U) & byte),
            static_cast<int>((value >> 16U) & byte)};
}

FormLabel::FormLabel(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted here, so Qt need not clear the rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormLabel::setBackColor(ColorValue value)
{
    if (backColor != value) {
        backColor = value;
        update();
    }
}

void FormLabel::setForeColor(ColorValue value)
{
    if (foreColor != value) {
        foreColor = value;
        update();
    }
}

void FormLabel::setBorderStyle(Border style)
{
    if (borderStyle != style) {
        borderStyle = style;
        update();
    }
}

void FormLabel::setCaption(const QString& text)
{
    if (caption != text) {
        caption = text;
        update();
    }
}

void FormLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(backColor));
    painter.setPen(toQColor(foreColor));
    if (!caption.isEmpty()) {
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop, caption);
    }
    if (borderStyle == Border::Single) {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// A click is a press and a release of the left button on the same label, as on a button.
void FormLabel::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click) {
        emit Click();
    }
}
