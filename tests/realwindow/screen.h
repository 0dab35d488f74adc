// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

// Where a screenshot shows the window's client area, and at which scale the window draws:
// a logical edge e of the client area (layout.h) lands on the device pixel
// origin + round((menuBar + e) * scale), so that one rounding serves whole and fractional
// scales alike.
struct Placement {
    QPoint origin;   // the device position the client area is measured from
    int menuBar = 0; // logical pixels between origin and the client area (a menu bar's)
    double scale = 1;

    [[nodiscard]] QRect device(const QRect& logical) const;
};

// Text as this machine's Qt draws it in white on black: the ink cropped to its bounding box,
// and where that box starts when the text is centred in a box of a given width.
struct TextInk {
    QImage ink; // Format_Grayscale8; null for a text without ink
    int left = 0;
};
TextInk referenceInk(const QString& text, const QFont& font, int boxWidth, int scale);

// The ink (any pixel that is not black) of a part of a screenshot, as grey levels.
TextInk screenInk(const QImage& shot, const QRect& device);

// Everything the tests read from a screenshot. Every check returns an empty text when the
// screen shows what is expected, or else says what it shows instead and where. Rectangles
// are in client pixels at scale 1, as in layout.h, unless they are called device rectangles.
class Screen {
public:
    explicit Screen(QImage shot, Placement at = {});

    [[nodiscard]] QRect device(const QRect& logical) const { return place.device(logical); }
    [[nodiscard]] QPoint centre(const QRect& logical) const { return device(logical).center(); }

    // Every pixel of the rectangle has the colour, and the pixels just around it are black. At
    // a fractional scale, where the edges blend into their neighbours, the inside a device
    // pixel in from each edge has the colour.
    [[nodiscard]] QString filled(const QRect& logical, QRgb color, const QString& what) const;
    // The eight palette entries in their colours; when ("after F1") goes into a message.
    [[nodiscard]] QString paletteShown(const QString& when = {}) const;
    // Nothing at all is drawn there.
    [[nodiscard]] QString blank(const QRect& logical, const QString& what) const;
    // A white border drawn with a one-pixel pen at a whole scale, or none.
    [[nodiscard]] QString bordered(const QRect& logical, const QString& what) const;
    [[nodiscard]] QString unbordered(const QRect& logical, const QString& what) const;
    // The edges of a bordered label at any scale: every side white at the device pixels that
    // the label's rectangle rounds to (give or take one), with black just outside; a square
    // label square to within a device pixel.
    [[nodiscard]] QString borderedNear(const QRect& logical, const QString& what) const;
    // The text, centred across the rectangle and wholly inside it (inside its border if it
    // has one), in the font.
    [[nodiscard]] QString shows(const QRect& logical, const QString& text, const QFont& font,
                                const QString& what) const;
    // The colour that fills the whole rectangle, if one does.
    [[nodiscard]] std::optional<QRgb> uniform(const QRect& logical) const;
    // A count label: -1 when empty, else the count 0 to 4 it shows.
    [[nodiscard]] QString count(const QRect& logical, const QFont& font, const QString& what,
                                int& value) const;

    // Read in device pixels, before or without a placement.

    // Every pixel of a run from start, count steps along, has the colour.
    [[nodiscard]] QString run(QPoint start, QPoint step, int count, QRgb color,
                              const QString& what) const;
    // That part of the screen looks like a reference drawn by this machine's Qt: pixel for
    // pixel, but for a few stray ones where a glyph's edge rounds the other way.
    [[nodiscard]] QString looksLike(const QRect& device, const QImage& expected,
                                    const QString& what) const;
    // The client area inside the window's rectangle, found by the border of position
    // selector 1 at a whole scale.
    [[nodiscard]] std::optional<QPoint> selectorOrigin(const QRect& window, int scale) const;
    // The client area of an X window at that scale, below its menu bar: the first black line
    // from the window's top.
    QString placeBelowMenuBar(const QRect& window, double scale, Placement& found) const;
    // The top left corner of a client area drawn at scale 1, found without the X server: the
    // first line with a long run of black, the board's background.
    [[nodiscard]] std::optional<QPoint> blackArea() const;
    // The runs of columns of a band with a dark pixel in them (a title bar's buttons and
    // text), left to right, in device pixels.
    [[nodiscard]] QList<QRect> darkClusters(const QRect& band) const;
    // The buttons in a band of a title bar right of its title, when there are as many as
    // expected (which names them).
    QString buttonsRightOfTitle(const QRect& band, qsizetype expected, const QString& which,
                                QList<QRect>& buttons) const;

private:
    [[nodiscard]] QString at(QPoint device) const;
    [[nodiscard]] bool lineLit(QPoint from, QPoint step, int length) const;
    [[nodiscard]] QRgb colorAt(QPoint device) const;
    [[nodiscard]] int wholeScale() const { return static_cast<int>(place.scale); }
    [[nodiscard]] QString filledInside(const QRect& logical, QRgb color, const QString& what) const;

    QImage image;
    Placement place;
};

// "#rrggbb" of a colour, for messages.
QString hex(QRgb color);
