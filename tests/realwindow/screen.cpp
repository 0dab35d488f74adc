// SPDX-License-Identifier: MIT
#include "screen.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr QRgb black = 0x000000;
constexpr QRgb white = 0xFFFFFF;
// Grey levels that differ by more than this count as a different pixel of a glyph.
constexpr int greyTolerance = 16;

QRgb rgb(QRgb pixel)
{
    return pixel & 0xFFFFFFU;
}

// The share of differing pixels two renderings of one text may have before they count as
// different texts: none differ on one machine, but a glyph's edge may fall one grey level
// apart. A different text differs in far more.
constexpr double inkTolerance = 0.01;

// How many pixels of two equally sized grey images differ.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* lineA = a.constScanLine(y);
        const uchar* lineB = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            differing += std::abs(int(lineA[x]) - int(lineB[x])) > greyTolerance ? 1 : 0;
        }
    }
    return differing;
}

QString sameInk(const TextInk& seen, const TextInk& expected)
{
    if (seen.ink.isNull()) {
        return QStringLiteral("no text at all");
    }
    if (seen.ink.size() != expected.ink.size()) {
        return QStringLiteral("a text of %1x%2 pixels where it should be %3x%4")
            .arg(seen.ink.width())
            .arg(seen.ink.height())
            .arg(expected.ink.width())
            .arg(expected.ink.height());
    }
    const int differing = differingPixels(seen.ink, expected.ink);
    if (differing > inkTolerance * expected.ink.width() * expected.ink.height()) {
        return QStringLiteral("a different text (%1 of %2 pixels differ)")
            .arg(differing)
            .arg(expected.ink.width() * expected.ink.height());
    }
    return {};
}

} // namespace

QString hex(QRgb color)
{
    return QStringLiteral("#%1").arg(rgb(color), 6, 16, QLatin1Char('0'));
}

TextInk referenceInk(const QString& text, const QFont& font, int boxWidth, int scale)
{
    // Room around the box, so that no glyph is cut off whatever its bearings.
    constexpr int margin = 40;
    QImage canvas(QSize(boxWidth + 2 * margin, 3 * margin) * scale, QImage::Format_RGB32);
    // Fonts are sized in points at 96 dots per inch, as on the screen.
    constexpr int dotsPerMetre96 = 3780;
    canvas.setDotsPerMeterX(dotsPerMetre96);
    canvas.setDotsPerMeterY(dotsPerMetre96);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(margin, margin, boxWidth, margin), Qt::AlignHCenter | Qt::AlignTop,
                         text);
    }
    canvas.setDevicePixelRatio(1);
    TextInk ink = screenInk(canvas, canvas.rect());
    ink.left -= margin * scale;
    return ink;
}

TextInk screenInk(const QImage& shot, const QRect& device)
{
    QRect box;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (rgb(shot.pixel(x, y)) != black) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.isEmpty()) {
        return {};
    }
    return {shot.copy(box).convertToFormat(QImage::Format_Grayscale8), box.left() - device.left()};
}

Screen::Screen(QImage shot, Placement at)
    : image(std::move(shot))
    , place(at)
{
}

QRect Screen::device(const QRect& logical) const
{
    return {place.origin + logical.topLeft() * place.scale, logical.size() * place.scale};
}

QString Screen::at(QPoint device) const
{
    const QPoint client = device - place.origin;
    return QStringLiteral("screen %1,%2 (client %3,%4)")
        .arg(device.x())
        .arg(device.y())
        .arg(double(client.x()) / place.scale)
        .arg(double(client.y()) / place.scale);
}

QString Screen::filled(const QRect& logical, QRgb color, const QString& what) const
{
    const QRect inside = device(logical);
    const QRect around = inside.adjusted(-1, -1, 1, 1);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const bool in = inside.contains(x, y);
            const QRgb expected = in ? rgb(color) : black;
            if (const QRgb seen = rgb(image.pixel(x, y)); seen != expected) {
                return QStringLiteral("%1: expected %2 %3 at %4, saw %5")
                    .arg(what, hex(expected),
                         in ? QStringLiteral("inside its %1x%2 pixels")
                                  .arg(inside.width())
                                  .arg(inside.height())
                            : QStringLiteral("(black) just outside it"),
                         at({x, y}), hex(seen));
            }
        }
    }
    return {};
}

QString Screen::blank(const QRect& logical, const QString& what) const
{
    const QRect area = device(logical);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (const QRgb seen = rgb(image.pixel(x, y)); seen != black) {
                return QStringLiteral(
                           "%1: expected nothing drawn (black) in %2x%3 at %4, saw %5 at %6")
                    .arg(what)
                    .arg(area.width())
                    .arg(area.height())
                    .arg(at(area.topLeft()), hex(seen), at({x, y}));
            }
        }
    }
    return {};
}

bool Screen::lineLit(QPoint from, QPoint step, int length) const
{
    for (int i = 0; i < length; ++i) {
        if (rgb(image.pixel(from + step * i)) != white) {
            return false;
        }
    }
    return true;
}

// A border is a white line along each side. Scaled, a one-pixel pen may land on either of
// the outermost `scale` lines of a side, so each side is looked for there; the corners are
// left out, where the lines meet.
QString Screen::bordered(const QRect& logical, const QString& what) const
{
    const QRect r = device(logical);
    const int s = place.scale;
    const auto side = [&](QPoint outer, QPoint inward, QPoint along, int length) {
        for (int i = 0; i < s; ++i) {
            if (lineLit(outer + inward * i + along * s, along, length - 2 * s)) {
                return true;
            }
        }
        return false;
    };
    struct Side {
        const char* name;
        bool lit;
    };
    const std::array<Side, 4> sides{{
        {"top", side(r.topLeft(), {0, 1}, {1, 0}, r.width())},
        {"bottom", side(r.bottomLeft(), {0, -1}, {1, 0}, r.width())},
        {"left", side(r.topLeft(), {1, 0}, {0, 1}, r.height())},
        {"right", side(r.topRight(), {-1, 0}, {0, 1}, r.height())},
    }};
    for (const Side& edge : sides) {
        if (!edge.lit) {
            return QStringLiteral("%1: expected a white border around %2x%3 at %4; its %5 side is "
                                  "not a white line")
                .arg(what)
                .arg(r.width())
                .arg(r.height())
                .arg(at(r.topLeft()), QLatin1String(edge.name));
        }
    }
    return {};
}

QString Screen::unbordered(const QRect& logical, const QString& what) const
{
    const QRect r = device(logical);
    const int s = place.scale;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool edge =
                x < r.left() + s || x > r.right() - s || y < r.top() + s || y > r.bottom() - s;
            if (const QRgb seen = rgb(image.pixel(x, y)); edge && seen != black) {
                return QStringLiteral("%1: expected no border, saw %2 at %3 on its edge")
                    .arg(what, hex(seen), at({x, y}));
            }
        }
    }
    return {};
}

QString Screen::shows(const QRect& logical, const QString& text, const QFont& font,
                      const QString& what) const
{
    // Inside a border (at most 2 pixels per scale wide), where the text alone is.
    const QRect box = device(logical);
    const int inset = 2 * place.scale;
    const TextInk seen = screenInk(image, box.adjusted(inset, inset, -inset, -inset));
    const TextInk expected = referenceInk(text, font, logical.width(), place.scale);
    if (QString problem = sameInk(seen, expected); !problem.isEmpty()) {
        return QStringLiteral("%1: expected \"%2\" in %3x%4 at %5, saw %6")
            .arg(what, text)
            .arg(box.width())
            .arg(box.height())
            .arg(at(box.topLeft()), problem);
    }
    // Centred: the ink starts where centring puts it, give or take a pixel of rounding.
    if (const int left = seen.left + inset; std::abs(left - expected.left) > place.scale) {
        return QStringLiteral(
                   "%1: \"%2\" is not centred: its ink starts %3 pixels into the label at "
                   "%4, centred it would start at %5")
            .arg(what, text)
            .arg(left)
            .arg(at(box.topLeft()))
            .arg(expected.left);
    }
    return {};
}

std::optional<QRgb> Screen::uniform(const QRect& logical) const
{
    const QRect r = device(logical);
    const QRgb first = rgb(image.pixel(r.topLeft()));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (rgb(image.pixel(x, y)) != first) {
                return std::nullopt;
            }
        }
    }
    return first;
}

QString Screen::count(const QRect& logical, const QFont& font, const QString& what,
                      int& value) const
{
    value = -1;
    const QRect box = device(logical);
    const TextInk seen = screenInk(image, box);
    if (seen.ink.isNull()) {
        return {};
    }
    constexpr int highest = 4;
    for (int n = 0; n <= highest; ++n) {
        // A count is shown as a space and its digit.
        if (sameInk(seen,
                    referenceInk(QStringLiteral(" %1").arg(n), font, logical.width(), place.scale))
                .isEmpty()) {
            value = n;
            return {};
        }
    }
    return QStringLiteral("%1: expected a count \" 0\" to \" 4\" or nothing at %2, saw a text of "
                          "%3x%4 pixels that is none of them")
        .arg(what, at(box.topLeft()))
        .arg(seen.ink.width())
        .arg(seen.ink.height());
}
