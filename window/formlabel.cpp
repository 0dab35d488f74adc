// SPDX-License-Identifier: MIT
#include "window/formlabel.h"

#include "window/announcer.h"
#include "window/formlabelaccessible.h"

#include <QAccessible>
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
    // Assistive technology reads every label through one interface; Qt keeps the factory.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(&formLabelAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
}

void FormLabel::setBackColor(ColorValue value)
{
    if (backColor != value) {
        backColor = value;
        update();
        announceName();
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
        announceBorder();
    }
}

void FormLabel::setCaption(const QString& text)
{
    if (caption != text) {
        caption = text;
        update();
        announceName();
    }
}

void FormLabel::setVisible(bool visible)
{
    const bool changes = isHidden() == visible;
    QWidget::setVisible(visible);
    if (changes) {
        announceVisibility();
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
    const QColor colour = toQColor(foreColor);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    painter.fillRect(QRect(r.right() + 1 - width, r.top(), width, r.height()), colour);
}

void FormLabel::clickIfDeliverable()
{
    if (isVisible() && isEnabled()) {
        emit Click();
    }
}

// The name is worked out from the colour and the caption, so a change of either renames it.
void FormLabel::announceName()
{
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    if (announcer != nullptr) {
        announcer->say(announcementOf(*this, LabelChange::Name));
    }
}

// The border marks the selected position and the current row, whose name says so.
void FormLabel::announceBorder()
{
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessible::State changed;
    changed.selected = true;
    changed.active = true;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // Qt's AT-SPI bridge passes a change of "selected" on only as a selection event.
    QAccessibleEvent selection(this, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (announcer != nullptr) {
        announcer->say(announcementOf(*this, LabelChange::Border));
    }
}

void FormLabel::announceVisibility()
{
    if (isHidden()) {
        return;
    }
    if (announcer != nullptr) {
        announcer->say(announcementOf(*this, LabelChange::Shown));
    }
    if (QAccessible::isActive()) {
        // Qt tells AT-SPI only that the label is "showing" now, never "visible", and a reader
        // that saw it hidden keeps it "not visible" and skips it. So a shown label comes back
        // as a new object, which the reader reads afresh: the old one leaves its parent, the
        // new one joins it.
        QAccessibleInterface* old = QAccessible::queryAccessibleInterface(this);
        QAccessibleEvent removed(old, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&removed);
        // Qt 6.4's cache connects the label's destroyed() each time it stores an interface
        // for it, and deleting the interface leaves that connection in place: a game's
        // dozen shown labels would pile up a dozen connections, kept for the whole run. Its
        // connection is the only one made to a label's destroyed(), so all are dropped here
        // and the cache makes its one again when it stores the new interface.
        disconnect(this, &QObject::destroyed, nullptr, nullptr);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        QAccessibleEvent added(this, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&added);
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
