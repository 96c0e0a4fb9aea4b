/*
 * Fits a caption into a rectangle in three stages. It is kept as given if it fits. Otherwise word
 * wrapping is turned on and break points are inserted where a small letter meets a capital. If
 * that still overflows, the pixel size shrinks one step at a time until the text fits or reaches
 * SmallestPixelSize. The chosen font, text and flags are kept, so draw paints exactly what was
 * measured, and fits tells whether even the last stage overflows.
 */
#include "window/CaptionLayout.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

namespace window {
namespace {

// Breaks nothing by itself and draws nothing; word wrapping may break the line there.
constexpr QChar ZeroWidthSpace(0x200B);

}  // namespace

CaptionLayout::CaptionLayout(const QFont& font, const QString& caption, const QRect& area,
                             int flags)
    : font_(font), text_(caption), area_(area), flags_(flags) {
    if (fitsIn(font_, text_, flags_)) return;
    text_ = withJointBreaks(caption);
    flags_ = flags | Qt::TextWordWrap;
    // QFontInfo gives the resolved pixel size even for a font set in points; from 12 the loop
    // tries 11, 10 and so on, and stops at 7 even if the text still overflows.
    int pixels = QFontInfo(font_).pixelSize();
    while (!fitsIn(font_, text_, flags_) && pixels > SmallestPixelSize) {
        font_.setPixelSize(--pixels);
    }
}

bool CaptionLayout::fits() const {
    return fitsIn(font_, text_, flags_);
}

void CaptionLayout::draw(QPainter& painter) const {
    painter.save();
    painter.setFont(font_);
    painter.drawText(area_, flags_, text_);
    painter.restore();
}

QString CaptionLayout::bounded(const QString& caption) {
    if (caption.size() <= LongestCaption) return caption;
    // A 300-unit caption whose 256th unit is a high surrogate is cut to 255 units.
    qsizetype length = LongestCaption;
    // Never half a character: a surrogate pair stays whole or goes whole.
    if (caption[length - 1].isHighSurrogate()) --length;
    return caption.left(length);
}

QString CaptionLayout::withJointBreaks(const QString& caption) {
    QString broken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "LightOption" gains a break between "t" and "O"; "ABC" gains none, as no small letter
        // comes before a capital.
        if (i > 0 && caption[i - 1].isLower() && caption[i].isUpper()) broken += ZeroWidthSpace;
        broken += caption[i];
    }
    return broken;
}

bool CaptionLayout::fitsIn(const QFont& font, const QString& text, int flags) const {
    // Measured inside area_ with the same flags, so wrapping happens at the area's own width.
    const QRect needed = QFontMetrics(font).boundingRect(area_, flags, text);
    return needed.width() <= area_.width() && needed.height() <= area_.height();
}

}  // namespace window
