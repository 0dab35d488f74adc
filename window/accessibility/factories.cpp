// SPDX-License-Identifier: MIT
#include "window/accessibility/factories.h"

#include "window/accessibility/announcer.h"
#include "window/accessibility/formlabelaccessible.h"

#include <QAccessible>

void installAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(&formLabelAccessibleFactory);
        QAccessible::installFactory(&announcerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
