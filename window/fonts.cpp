// SPDX-License-Identifier: MIT
#include "window/fonts.h"

#include "fontfaces.h"

namespace {

QFont fontOf(const FontFace& face, qreal points)
{
    QFont font(QString::fromLatin1(face.family));
    font.setPointSizeF(points);
    font.setWeight(face.weight);
    font.setItalic(face.italic);
    // Keep to the listed face: no substitution from another family behind our back.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

} // namespace

QFont standardFont()
{
    return fontOf(fontface::standard, 8.25);
}
QFont titleFont()
{
    return fontOf(fontface::title, 48);
}
QFont creditsFont()
{
    return fontOf(fontface::credits, 12);
}
