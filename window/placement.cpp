// SPDX-License-Identifier: MIT
#include "window/placement.h"

#include <algorithm>

QRect centredClient(QSize client, const QMargins& frame, const QRect& available)
{
    QRect outer({0, 0}, client.grownBy(frame));
    outer.moveCenter(available.center());
    outer.moveTopLeft(
        {std::max(outer.left(), available.left()), std::max(outer.top(), available.top())});
    return outer.marginsRemoved(frame);
}
