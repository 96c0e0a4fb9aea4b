#include "stormcrest/KeyboardPicture.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "core/KeyCodeTable.h"
#include "core/KeyboardGeometry.h"

namespace stormcrest {
namespace {

using core::KeyboardGeometry;

const QColor CaseEdge(0x35, 0x3c, 0x4d);
const QColor CaseHighlight(0x4a, 0x53, 0x68);
const QColor AccentLine(0x2f, 0xb8, 0xff);
const QColor CapFace(0x31, 0x37, 0x46);
const QColor CapText(0xc9, 0xd1, 0xe0);
const QColor PlaceFace(0x1c, 0x4f, 0x73);
const QColor PlaceText(0xff, 0xff, 0xff);
const QColor LampColour(0x3c, 0xc4, 0xff);
constexpr qreal CaseRadius = 9;
constexpr qreal CapRadius = 2;
// The cap's lower lip: the part of the skirt seen below the face.
constexpr qreal LipHeight = 2;
constexpr qreal LabelPixels = 7;
constexpr qreal SmallestLabelPixels = 5;

QRectF rectOf(const core::KeyRect& rect) {
    return {static_cast<qreal>(rect.left), static_cast<qreal>(rect.top),
            static_cast<qreal>(rect.width), static_cast<qreal>(rect.height)};
}

QString labelOf(int keyNumber) {
    return QString::fromStdU16String(std::u16string(core::KeyCodeTable::label(keyNumber)));
}

// Three lamps above the keypad, where the function row leaves the case empty.
void paintLamps(QPainter& painter) {
    const QRectF firstKeypadKey = rectOf(KeyboardGeometry::key(88));
    const QRectF escape = rectOf(KeyboardGeometry::key(1));
    const qreal y = escape.center().y();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor lamp = LampColour;
        lamp.setAlphaF(i == 0 ? 1.0f : 0.35f);
        painter.setBrush(lamp);
        const qreal x = firstKeypadKey.left() + 6 + i * KeyboardGeometry::Unit;
        painter.drawEllipse(QPointF(x, y), 1.6, 1.6);
    }
}

}  // namespace

const QColor KeyboardPicture::CaseColour(0x1a, 0x1d, 0x25);
const QColor KeyboardPicture::CapEdgeColour(0x23, 0x27, 0x32);
const QColor KeyboardPicture::PlaceEdgeColour(0x15, 0x3a, 0x55);

void KeyboardPicture::paint(QPainter& painter, const QFont& labelFont) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintCase(painter);
    paintLamps(painter);
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n) {
        const QRectF cap = rectOf(KeyboardGeometry::key(n));
        paintCap(painter, cap, CapEdgeColour, CapFace);
        paintLabel(painter, faceOf(cap), labelOf(n), labelFont, CapText);
    }
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n) {
        const QRectF place = rectOf(KeyboardGeometry::place(n));
        paintCap(painter, place, PlaceEdgeColour, PlaceFace);
        QFont bold = labelFont;
        bold.setBold(true);
        paintLabel(painter, faceOf(place), QString::number(n), bold, PlaceText);
    }
    painter.restore();
}

void KeyboardPicture::paintCase(QPainter& painter) {
    const QRectF body = rectOf(KeyboardGeometry::body());
    // A soft shadow under the case lifts it off the window.
    painter.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 30));
        painter.drawRoundedRect(body.adjusted(-i, -i + 2, i, i + 2), CaseRadius + i,
                                CaseRadius + i);
    }
    painter.setBrush(CaseColour);
    painter.setPen(QPen(CaseEdge, 1));
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), CaseRadius, CaseRadius);
    // A lit strip along the top edge, and a bevel under it.
    QLinearGradient strip(body.topLeft(), body.topRight());
    strip.setColorAt(0.0, QColor(0x2f, 0xb8, 0xff, 0));
    strip.setColorAt(0.5, AccentLine);
    strip.setColorAt(1.0, QColor(0x2f, 0xb8, 0xff, 0));
    painter.setPen(QPen(QBrush(strip), 1.2));
    painter.drawLine(QPointF(body.left() + 24, body.top() + 1.5),
                     QPointF(body.right() - 24, body.top() + 1.5));
    painter.setPen(QPen(CaseHighlight, 1));
    painter.drawLine(QPointF(body.left() + CaseRadius, body.bottom() - 1.5),
                     QPointF(body.right() - CaseRadius, body.bottom() - 1.5));
}

QRectF KeyboardPicture::faceOf(const QRectF& cap) {
    return cap.adjusted(1, 1, -1, -LipHeight - 1);
}

void KeyboardPicture::paintCap(QPainter& painter, const QRectF& cap, const QColor& edge,
                               const QColor& face) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(edge);
    painter.drawRoundedRect(cap, CapRadius, CapRadius);
    QLinearGradient shading(cap.topLeft(), cap.bottomLeft());
    shading.setColorAt(0.0, face.lighter(112));
    shading.setColorAt(1.0, face);
    painter.setBrush(shading);
    painter.drawRoundedRect(faceOf(cap), CapRadius - 0.5, CapRadius - 0.5);
}

// Short labels at the usual size; long ones smaller and, at the smallest size, narrowed to fit.
void KeyboardPicture::paintLabel(QPainter& painter, const QRectF& face, const QString& label,
                                 const QFont& font, const QColor& colour) {
    if (label.isEmpty()) return;
    QFont fitted = font;
    qreal pixels = face.height() < 9 ? LabelPixels - 1 : LabelPixels;
    fitted.setPixelSize(static_cast<int>(pixels));
    qreal width = QFontMetricsF(fitted).horizontalAdvance(label);
    while (width > face.width() && pixels > SmallestLabelPixels) {
        fitted.setPixelSize(static_cast<int>(--pixels));
        width = QFontMetricsF(fitted).horizontalAdvance(label);
    }
    const qreal squeeze = width > face.width() ? face.width() / width : 1.0;
    painter.save();
    painter.setFont(fitted);
    painter.setPen(colour);
    painter.translate(face.center());
    painter.scale(squeeze, 1.0);
    const QRectF box(-width / 2, -face.height() / 2, width, face.height());
    painter.drawText(box, Qt::AlignCenter, label);
    painter.restore();
}

}  // namespace stormcrest
