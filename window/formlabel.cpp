// SPDX-License-Identifier: MIT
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
        emit changed(LabelChange::Name);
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
        emit changed(LabelChange::Border);
    }
}

void FormLabel::setCaption(const QString& text)
{
    if (caption != text) {
        caption = text;
        update();
        emit changed(LabelChange::Name);
    }
}

void FormLabel::setVisible(bool visible)
{
    const bool shown = visible && isHidden();
    QWidget::setVisible(visible);
    if (shown) {
        emit changed(LabelChange::Shown);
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
        drawBorder(painter);
    }
}

// One pixel along each inner edge, drawn as four fills rather than with a pen: at a fractional
// scale the label starts between two device pixels, and a pen's line there falls on the half
// pixel outside the label, which the label's clip cuts off. A fill is rounded to device pixels
// the way the label's own area is, so each side keeps at least one device pixel of it.
void FormLabel::drawBorder(QPainter& painter) const
{
    constexpr int width = 1;
    const QRect r = rect();
    const QColor color = toQColor(foreColor);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), color);
}

void FormLabel::clickIfDeliverable()
{
    if (isVisible() && isEnabled()) {
        emit Click();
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
