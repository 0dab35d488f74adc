// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

// Where a screenshot shows the window's client area, and at which scale the window draws.
struct Placement {
    QPoint origin; // the client area's top left corner, in screen pixels
    int scale = 1;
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

// How a screenshot shows the client area. Every check returns an empty text when the
// screen shows what is expected, or else says what it shows instead and where. Rectangles
// are in client pixels at scale 1, as in layout.h.
class Screen {
public:
    Screen(QImage shot, Placement at);

    [[nodiscard]] QRect device(const QRect& logical) const;
    [[nodiscard]] QPoint centre(const QRect& logical) const { return device(logical).center(); }

    // Every pixel of the rectangle has the colour, and the pixels just around it are black.
    [[nodiscard]] QString filled(const QRect& logical, QRgb color, const QString& what) const;
    // Nothing at all is drawn there.
    [[nodiscard]] QString blank(const QRect& logical, const QString& what) const;
    [[nodiscard]] QString bordered(const QRect& logical, const QString& what) const;
    [[nodiscard]] QString unbordered(const QRect& logical, const QString& what) const;
    // The text, centred across the rectangle and wholly inside it (inside its border if it
    // has one), in the font.
    [[nodiscard]] QString shows(const QRect& logical, const QString& text, const QFont& font,
                                const QString& what) const;
    // The colour that fills the whole rectangle, if one does.
    [[nodiscard]] std::optional<QRgb> uniform(const QRect& logical) const;
    // A count label: -1 when empty, else the count 0 to 4 it shows.
    [[nodiscard]] QString count(const QRect& logical, const QFont& font, const QString& what,
                                int& value) const;

private:
    [[nodiscard]] QString at(QPoint device) const;
    [[nodiscard]] bool lineLit(QPoint from, QPoint step, int length) const;

    QImage image;
    Placement place;
};

// "#rrggbb" of a colour, for messages.
QString hex(QRgb color);
