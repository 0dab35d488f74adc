// SPDX-License-Identifier: MIT
#include "window/accessibility/labelevents.h"

#include "window/accessibility/announcer.h"
#include "window/accessibility/formlabelaccessible.h"
#include "window/formlabel.h"

#include <QAccessible>

namespace {

// The name is worked out from the colour and the caption, so a change of either renames it.
void tellRenamed(FormLabel& label)
{
    QAccessibleEvent event(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// The border marks the selected position and the current row, whose name says so.
void tellBorderChanged(FormLabel& label)
{
    tellRenamed(label);
    QAccessible::State changed;
    changed.selected = true;
    changed.active = true;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&label, changed);
    QAccessible::updateAccessibility(&event);
    // Qt's AT-SPI bridge passes a change of "selected" on only as a selection event.
    QAccessibleEvent selection(&label, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void tellShown(FormLabel& label)
{
    if (!QAccessible::isActive()) {
        return;
    }
    // Qt tells AT-SPI only that the label is "showing" now, never "visible", and a reader
    // that saw it hidden keeps it "not visible" and skips it. So a shown label comes back as
    // a new object, which the reader reads afresh: the old one leaves its parent, the new one
    // joins it.
    QAccessibleInterface* old = QAccessible::queryAccessibleInterface(&label);
    QAccessibleEvent removed(old, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&removed);
    // Qt 6.4's cache connects the label's destroyed() each time it stores an interface for
    // it, and deleting the interface leaves that connection in place: a game's dozen shown
    // labels would pile up a dozen connections, kept for the whole run. Its connection is the
    // only one made to a label's destroyed(), so all are dropped here and the cache makes its
    // one again when it stores the new interface.
    QObject::disconnect(&label, &QObject::destroyed, nullptr, nullptr);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessibleEvent added(&label, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
}

} // namespace

void reportChanges(FormLabel& label)
{
    QObject::connect(&label, &FormLabel::changed, &label, [&label](LabelChange what) {
        switch (what) {
        case LabelChange::Name:
            tellRenamed(label);
            break;
        case LabelChange::Border:
            tellBorderChanged(label);
            break;
        case LabelChange::Shown:
            tellShown(label);
            break;
        }
    });
}

void announceChanges(FormLabel& label, Announcer& announcer)
{
    QObject::connect(
        &label, &FormLabel::changed, &announcer,
        [&label, &announcer](LabelChange what) { announcer.say(announcementOf(label, what)); });
}
