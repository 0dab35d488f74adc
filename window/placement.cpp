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

QRect requestedClient(QSize client, const QMargins& frame, const QRect& available)
{
    // The manager puts the frame's left edge half of both sides left of the asked client
    // area, the landed client area one left side right of that; the same downwards.
    const auto shift = [](int before, int after) { return (before + after) / 2 - before; };
    return centredClient(client, frame, available)
        .translated(shift(frame.left(), frame.right()), shift(frame.top(), frame.bottom()));
}
