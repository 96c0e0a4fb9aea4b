/*
 * Paints the keyboard picture as vectors from KeyboardGeometry, in layers. First comes the case,
 * with a shadow, an outline, an accent strip and a bevel. Then the three lamps, then every
 * standard key, then every place, each as a cap with an edge, a shaded face and a fitted legend.
 * Legends are fitted per cap: font sizes are tried from the largest allowed downward. At each size
 * the text is tried on one line, then one line per word. The face rectangle from faceOf is shared
 * by the cap's shading, the width test in fits and the placement in paintLegend.
 */
#include "stormcrest/KeyboardPicture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "core/KeyboardGeometry.h"
#include "core/KeycapLegend.h"

namespace stormcrest {
namespace {

using core::KeyboardGeometry;

const QColor CaseEdge(0x35, 0x3c, 0x4d);
const QColor CaseHighlight(0x4a, 0x53, 0x68);
const QColor AccentLine(0x2f, 0xb8, 0xff);
const QColor LampColour(0x3c, 0xc4, 0xff);
constexpr qreal CaseRadius = 9;
constexpr qreal CapRadius = 2;
// The cap's lower lip: the part of the skirt seen below the face.
constexpr qreal LipHeight = 2;
// The fitting loop stops at this size; a legend that fits nowhere is still drawn at it.
constexpr int SmallestLegendPixels = 4;

QRectF rectOf(const core::KeyRect& rect) {
    return {static_cast<qreal>(rect.left), static_cast<qreal>(rect.top),
            static_cast<qreal>(rect.width), static_cast<qreal>(rect.height)};
}

QString legendOf(int keyNumber) {
    return QString::fromStdU16String(std::u16string(core::KeycapLegend::of(keyNumber)));
}

// Three lamps above the keypad, where the function row leaves the case empty.
void paintLamps(QPainter& painter) {
    // The lamps line up horizontally with key 88's left edge and vertically with the centre of key
    // 1.
    const QRectF firstKeypadKey = rectOf(KeyboardGeometry::key(88));
    const QRectF escape = rectOf(KeyboardGeometry::key(1));
    const qreal y = escape.center().y();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor lamp = LampColour;
        // Only the first lamp is fully lit; the other two are drawn at 35% opacity.
        lamp.setAlphaF(i == 0 ? 1.0f : 0.35f);
        painter.setBrush(lamp);
        // Lamps are one key unit apart, the first 6 pixels in from that key's left edge.
        const qreal x = firstKeypadKey.left() + 6 + i * KeyboardGeometry::Unit;
        painter.drawEllipse(QPointF(x, y), 1.6, 1.6);
    }
}

}  // namespace

const QColor KeyboardPicture::CaseColour(0x1a, 0x1d, 0x25);
const KeyboardPicture::CapLook KeyboardPicture::StandardCap{
    QColor(0x23, 0x27, 0x32), QColor(0x37, 0x3e, 0x4e), QColor(0x31, 0x37, 0x46),
    QColor(0xe4, 0xe9, 0xf2)};
const KeyboardPicture::CapLook KeyboardPicture::PlaceCap{
    QColor(0x15, 0x3a, 0x55), QColor(0x1f, 0x58, 0x81), QColor(0x1c, 0x4f, 0x73),
    QColor(0xff, 0xff, 0xff)};
// These are defined after StandardCap and PlaceCap in the same file, so they are initialised after
// the caps they copy from.
const QColor KeyboardPicture::CapEdgeColour = KeyboardPicture::StandardCap.edge;
const QColor KeyboardPicture::PlaceEdgeColour = KeyboardPicture::PlaceCap.edge;

void KeyboardPicture::paint(QPainter& painter, const QFont& labelFont) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintCase(painter);
    paintLamps(painter);
    // Places are painted after all keys, so a place overlapping a key is drawn on top of it.
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        const QRectF cap = rectOf(KeyboardGeometry::key(n));
        paintCap(painter, cap, StandardCap);
        paintLegend(painter, cap, keyLegend(n, labelFont), StandardCap.legend);
    }
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n) {
        const QRectF place = rectOf(KeyboardGeometry::place(n));
        paintCap(painter, place, PlaceCap);
        paintLegend(painter, place, placeLegend(n, labelFont), PlaceCap.legend);
    }
    painter.restore();
}

KeyboardPicture::Legend KeyboardPicture::keyLegend(int keyNumber, const QFont& labelFont) {
    return fitted(legendOf(keyNumber), rectOf(KeyboardGeometry::key(keyNumber)), labelFont);
}

KeyboardPicture::Legend KeyboardPicture::placeLegend(int placeNumber, const QFont& labelFont) {
    QFont bold = labelFont;
    bold.setBold(true);
    return fitted(QString::number(placeNumber), rectOf(KeyboardGeometry::place(placeNumber)), bold);
}

KeyboardPicture::Legend KeyboardPicture::fitted(const QString& text, const QRectF& cap,
                                                const QFont& font) {
    Legend legend{font, {}};
    // Empty text gives a legend with no lines, which paintLegend skips.
    if (text.isEmpty()) return legend;
    const QStringList oneLine{text};
    // Not just two lines: the text is split at every space, giving one line per word; a single
    // word gives the same list as oneLine.
    const QStringList twoLines = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A single character may start one pixel larger than a word or pair of symbols.
    const int largest = text.size() == 1 ? LargestGlyphPixels : LargestWordPixels;
    for (int pixels = largest; pixels >= SmallestLegendPixels; --pixels) {
        legend.font.setPixelSize(pixels);
        // One line is preferred at each size, so splitting happens only when it allows larger
        // type. For example, if "Num Lock" is too wide at 8 pixels on one line but fits as two
        // words, it is drawn on two lines at 8 pixels.
        for (const QStringList& lines : {oneLine, twoLines}) {
            if (!fits(legend.font, lines, cap)) continue;
            legend.lines = lines;
            return legend;
        }
    }
    // Nothing fitted down to the smallest size: the font is left at that smallest size and the
    // text stays on one line.
    legend.lines = oneLine;
    return legend;
}

// Each line within the face's width; the lines' height within the cap, as the type's
// ascenders and descenders reach into the rim and the lip only where the letters have them.
bool KeyboardPicture::fits(const QFont& font, const QStringList& lines, const QRectF& cap) {
    const QFontMetricsF metrics(font);
    const qreal width = faceOf(cap).width();
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width) return false;
    // For example, at a metrics height of 10, two lines need a cap at least 20 high, even though
    // the face is 3 pixels shorter than the cap.
    return metrics.height() * static_cast<qreal>(lines.size()) <= cap.height();
}

void KeyboardPicture::paintCase(QPainter& painter) {
    const QRectF body = rectOf(KeyboardGeometry::body());
    // A soft shadow under the case lifts it off the window.
    painter.setPen(Qt::NoPen);
    // Three overlapping translucent rings, each 2 pixels lower than the case. Where they overlap,
    // the shadow gets darker towards the case's edge.
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(body.adjusted(-i, -i + 2, i, i + 2), CaseRadius + i,
                                CaseRadius + i);
    }
    painter.setBrush(CaseColour);
    painter.setPen(QPen(CaseEdge, 1));
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp and inside
    // the body.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), CaseRadius, CaseRadius);
    // A lit strip along the top edge, and a bevel under it.
    QLinearGradient strip(body.topLeft(), body.topRight());
    // Transparent at both ends and full accent in the middle, so the strip fades out towards the
    // corners.
    strip.setColorAt(0.0, QColor(0x2f, 0xb8, 0xff, 0));
    strip.setColorAt(0.5, AccentLine);
    strip.setColorAt(1.0, QColor(0x2f, 0xb8, 0xff, 0));
    painter.setPen(QPen(QBrush(strip), 1.2));
    painter.drawLine(QPointF(body.left() + 24, body.top() + 1.5),
                     QPointF(body.right() - 24, body.top() + 1.5));
    painter.setPen(QPen(CaseHighlight, 1));
    // The bevel is inset by the corner radius, so it stays on the straight part of the bottom
    // edge.
    painter.drawLine(QPointF(body.left() + CaseRadius, body.bottom() - 1.5),
                     QPointF(body.right() - CaseRadius, body.bottom() - 1.5));
}

QRectF KeyboardPicture::faceOf(const QRectF& cap) {
    // Removes one pixel of rim on the left, top and right, and the lip plus one pixel at the
    // bottom. For example, a 20×20 cap gives an 18×16 face.
    return cap.adjusted(1, 1, -1, -LipHeight - 1);
}

void KeyboardPicture::paintCap(QPainter& painter, const QRectF& cap, const CapLook& look) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.edge);
    // The whole cap is filled with the edge colour first. The face drawn over it leaves that
    // colour showing only as the rim and the lower lip.
    painter.drawRoundedRect(cap, CapRadius, CapRadius);
    // The gradient spans the whole cap's height, so the face, which stops short of the bottom,
    // never reaches the bottom colour in full.
    QLinearGradient shading(cap.topLeft(), cap.bottomLeft());
    shading.setColorAt(0.0, look.faceTop);
    shading.setColorAt(1.0, look.faceBottom);
    painter.setBrush(shading);
    painter.drawRoundedRect(faceOf(cap), CapRadius - 0.5, CapRadius - 0.5);
}

void KeyboardPicture::paintLegend(QPainter& painter, const QRectF& cap, const Legend& legend,
                                  const QColor& colour) {
    if (legend.lines.isEmpty()) return;
    const QRectF face = faceOf(cap);
    const qreal lineHeight = QFontMetricsF(legend.font).height();
    // The block of lines is centred vertically on the face. For example, a face centred at y 10
    // with two 8-pixel lines puts them at tops 2 and 10.
    qreal top = face.center().y() - lineHeight * static_cast<qreal>(legend.lines.size()) / 2;
    painter.save();
    painter.setFont(legend.font);
    painter.setPen(colour);
    for (const QString& line : legend.lines) {
        // Each line is centred horizontally in the full face width.
        painter.drawText(QRectF(face.left(), top, face.width(), lineHeight), Qt::AlignCenter, line);
        top += lineHeight;
    }
    painter.restore();
}

}  // namespace stormcrest
