// SPDX-License-Identifier: MIT
#include "window/startup/usablescreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// 15 bits (5 per channel) is the least that keeps the eight colours of the palette apart.
constexpr int minimumDepth = 15;

} // namespace

QString unusableScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return QStringLiteral("zorvanquil: no usable screen: the display has no screen for the "
                              "window");
    }
    if (screen->depth() < minimumDepth) {
        return QStringLiteral("zorvanquil: no usable screen: it shows %1-bit colour, the game "
                              "needs at least %2 bits")
            .arg(screen->depth())
            .arg(minimumDepth);
    }
    return {};
}
