#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace window {

// How a caption is fitted into its area: on one line at the control's font if it fits; else
// broken between words and where a small letter meets a capital ("Light|Option"); else in a
// smaller font, down to a size that can still be read.
class CaptionLayout {
  public:
    static constexpr int SmallestPixelSize = 7;
    // Far more than any control shows; laying out a caption costs time in its length.
    static constexpr qsizetype LongestCaption = 256;

    // The caption cut to LongestCaption at a character boundary.
    static QString bounded(const QString& caption);

    CaptionLayout(const QFont& font, const QString& caption, const QRect& area, int flags);

    const QFont& font() const { return font_; }
    const QString& text() const { return text_; }
    int flags() const { return flags_; }
    bool fits() const;

    void draw(QPainter& painter) const;

  private:
    static QString withJointBreaks(const QString& caption);
    bool fitsIn(const QFont& font, const QString& text, int flags) const;

    QFont font_;
    QString text_;
    QRect area_;
    int flags_;
};

}  // namespace window
