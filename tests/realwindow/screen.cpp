// SPDX-License-Identifier: MIT
#include "screen.h"

#include "layout.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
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

QRect Placement::device(const QRect& logical) const
{
    const auto edge = [&](int logicalEdge) { return int(std::lround(logicalEdge * scale)); };
    const int top = menuBar + logical.top();
    return {QPoint(origin.x() + edge(logical.left()), origin.y() + edge(top)),
            QPoint(origin.x() + edge(logical.left() + logical.width()) - 1,
                   origin.y() + edge(top + logical.height()) - 1)};
}

QRgb Screen::colorAt(QPoint device) const
{
    return image.valid(device) ? rgb(image.pixel(device)) : ~0U;
}

QString Screen::at(QPoint device) const
{
    const QPoint client = device - place.origin;
    return QStringLiteral("screen %1,%2 (client %3,%4)")
        .arg(device.x())
        .arg(device.y())
        .arg(double(client.x()) / place.scale)
        .arg(double(client.y()) / place.scale - place.menuBar);
}

QString Screen::filled(const QRect& logical, QRgb color, const QString& what) const
{
    if (place.scale != wholeScale()) {
        return filledInside(logical, color, what);
    }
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
    const int s = wholeScale();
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
    const int s = wholeScale();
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
    const int inset = 2 * wholeScale();
    const TextInk seen = screenInk(image, box.adjusted(inset, inset, -inset, -inset));
    const TextInk expected = referenceInk(text, font, logical.width(), wholeScale());
    if (QString problem = sameInk(seen, expected); !problem.isEmpty()) {
        return QStringLiteral("%1: expected \"%2\" in %3x%4 at %5, saw %6")
            .arg(what, text)
            .arg(box.width())
            .arg(box.height())
            .arg(at(box.topLeft()), problem);
    }
    // Centred: the ink starts where centring puts it, give or take a pixel of rounding.
    if (const int left = seen.left + inset; std::abs(left - expected.left) > wholeScale()) {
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
                    referenceInk(QStringLiteral(" %1").arg(n), font, logical.width(), wholeScale()))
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

QString Screen::filledInside(const QRect& logical, QRgb color, const QString& what) const
{
    const QRect inside = device(logical).adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (const QRgb seen = rgb(image.pixel(x, y)); seen != rgb(color)) {
                return QStringLiteral("%1: expected %2 inside %3x%4 at %5,%6, saw %7 at %8,%9")
                    .arg(what, hex(color))
                    .arg(inside.width())
                    .arg(inside.height())
                    .arg(inside.x())
                    .arg(inside.y())
                    .arg(hex(seen))
                    .arg(x)
                    .arg(y);
            }
        }
    }
    return {};
}

QString Screen::paletteShown(const QString& when) const
{
    for (int k = 0; k < layout::colors; ++k) {
        const QString what =
            QStringLiteral("palette entry %1 (%2)").arg(k).arg(layout::pegName.at(k));
        if (QString problem = filled(layout::paletteEntry(k), layout::pegColor.at(k),
                                     when.isEmpty() ? what : what + QLatin1Char(' ') + when);
            !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

QString Screen::borderedNear(const QRect& logical, const QString& what) const
{
    const QRect r = device(logical);
    const auto lit = [&](QPoint from, QPoint step, int length, QRgb color) {
        for (int i = 0; i < length; ++i) {
            if (colorAt(from + step * i) != color) {
                return false;
            }
        }
        return true;
    };
    // A side is the line at `at` (or one pixel either way) along `along`, white, with black
    // on its outer side; the corners are left out.
    struct Side {
        const char* name;
        QPoint at;
        QPoint along;
        QPoint outward;
        int length;
    };
    const int corner = int(std::ceil(place.scale)) + 1;
    const std::array<Side, 4> sides{{
        {"top", {r.left() + corner, r.top()}, {1, 0}, {0, -1}, r.width() - 2 * corner},
        {"bottom", {r.left() + corner, r.bottom()}, {1, 0}, {0, 1}, r.width() - 2 * corner},
        {"left", {r.left(), r.top() + corner}, {0, 1}, {-1, 0}, r.height() - 2 * corner},
        {"right", {r.right(), r.top() + corner}, {0, 1}, {1, 0}, r.height() - 2 * corner},
    }};
    for (const Side& side : sides) {
        bool found = false;
        for (const int shift : {0, -1, 1}) {
            const QPoint line = side.at - side.outward * shift;
            found = found || (lit(line, side.along, side.length, white) &&
                              lit(line + side.outward, side.along, side.length, black));
        }
        if (!found) {
            return QStringLiteral(
                       "%1: expected a white border around the %2x%3 device pixels at %4,%5 "
                       "(scale %6); its %7 side is not a white line with black outside it")
                .arg(what)
                .arg(r.width())
                .arg(r.height())
                .arg(r.left())
                .arg(r.top())
                .arg(place.scale)
                .arg(QLatin1String(side.name));
        }
    }
    // Square to within a device pixel, as a cell must stay.
    if (logical.width() == logical.height() && std::abs(r.width() - r.height()) > 1) {
        return QStringLiteral("%1: %2x%3 device pixels, not square")
            .arg(what)
            .arg(r.width())
            .arg(r.height());
    }
    return {};
}

QString Screen::run(QPoint start, QPoint step, int count, QRgb color, const QString& what) const
{
    for (QPoint p = start; count > 0; p += step, --count) {
        if (const QRgb seen = colorAt(p); seen != rgb(color)) {
            return QStringLiteral("%1: expected %2 at screen %3,%4, saw %5")
                .arg(what, hex(color))
                .arg(p.x())
                .arg(p.y())
                .arg(hex(seen));
        }
    }
    return {};
}

QString Screen::looksLike(const QRect& device, const QImage& expected, const QString& what) const
{
    const QImage seen = image.copy(device);
    if (seen.size() != expected.size()) {
        return QStringLiteral("%1: %2x%3 pixels where it should be %4x%5")
            .arg(what)
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    constexpr int channelTolerance = 16;
    int differing = 0;
    QPoint first;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QRgb a = seen.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > channelTolerance ||
                std::abs(qGreen(a) - qGreen(b)) > channelTolerance ||
                std::abs(qBlue(a) - qBlue(b)) > channelTolerance) {
                first = differing == 0 ? QPoint(x, y) : first;
                ++differing;
            }
        }
    }
    constexpr int strayPixels = 4;
    if (differing > strayPixels) {
        return QStringLiteral("%1: %2 of %3 pixels differ from how it should look, the first at "
                              "%4,%5 inside it")
            .arg(what)
            .arg(differing)
            .arg(seen.width() * seen.height())
            .arg(first.x())
            .arg(first.y());
    }
    return {};
}

// The topmost, leftmost square that has the border of position selector 1, and the client
// area's origin that puts the selector there.
std::optional<QPoint> Screen::selectorOrigin(const QRect& window, int scale) const
{
    const QRect landmark = layout::selector(1);
    const int side = landmark.width() * scale;
    const auto isWhite = [&](int x, int y) { return colorAt({x, y}) == white; };
    const QRect area = window.intersected(image.rect()).adjusted(1, 0, -side, -side);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A border's top left corner: white, with no white to its left, white to the right
            // and below.
            if (!isWhite(x, y) || isWhite(x - 1, y) || !isWhite(x + scale, y) ||
                !isWhite(x, y + scale)) {
                continue;
            }
            const QPoint origin = QPoint(x, y) - landmark.topLeft() * scale;
            if (Screen(image, {origin, 0, double(scale)}).bordered(landmark, {}).isEmpty()) {
                return origin;
            }
        }
    }
    return std::nullopt;
}

QString Screen::placeBelowMenuBar(const QRect& window, double scale, Placement& found) const
{
    // A column a little inside the left edge, clear of every label and of the menu's text.
    const int x = window.left() + 2;
    for (int y = window.top(); y <= window.bottom(); ++y) {
        if (colorAt({x, y}) == black) {
            found = {window.topLeft(), int(std::lround((y - window.top()) / scale)), scale};
            return {};
        }
    }
    return QStringLiteral("no black client area in the window at %1,%2 %3x%4")
        .arg(window.x())
        .arg(window.y())
        .arg(window.width())
        .arg(window.height());
}

std::optional<QPoint> Screen::blackArea() const
{
    constexpr int longRun = 200;
    for (int y = 0; y < image.height(); ++y) {
        int length = 0;
        for (int x = 0; x < image.width(); ++x) {
            length = rgb(image.pixel(x, y)) == black ? length + 1 : 0;
            if (length == longRun) {
                return QPoint(x - longRun + 1, y);
            }
        }
    }
    return std::nullopt;
}

// Runs closer than 3 pixels are one. The buttons are near black on an active window's title
// bar and grey (#BEBEBE on #EFEFEF) on an inactive one's: weston 14 now and then opens a
// window inactive, and the click on maximize still reaches it.
QList<QRect> Screen::darkClusters(const QRect& band) const
{
    constexpr int darkerThanTitleBar = 0xD0;
    const auto dark = [&](int x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const QRgb p = colorAt({x, y});
            if (qRed(p) < darkerThanTitleBar && qGreen(p) < darkerThanTitleBar &&
                qBlue(p) < darkerThanTitleBar) {
                return true;
            }
        }
        return false;
    };
    constexpr int gap = 3;
    QList<QRect> clusters;
    int last = band.left() - gap - 1;
    for (int x = band.left(); x <= band.right(); ++x) {
        if (!dark(x)) {
            continue;
        }
        if (x - last > gap) {
            clusters << QRect(x, band.top(), 1, band.height());
        } else {
            clusters.last().setRight(x);
        }
        last = x;
    }
    return clusters;
}

QString Screen::buttonsRightOfTitle(const QRect& band, qsizetype expected, const QString& which,
                                    QList<QRect>& buttons) const
{
    buttons = darkClusters(band);
    return buttons.size() == expected
               ? QString()
               : QStringLiteral("%1 buttons right of the title at %2,%3, not %4")
                     .arg(buttons.size())
                     .arg(band.x())
                     .arg(band.y())
                     .arg(which);
}
