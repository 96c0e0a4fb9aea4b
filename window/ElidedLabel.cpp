/*
 * Draws the label's text itself, shortened at its start to the contents width, in the label's
 * font, foreground colour and alignment.
 */
#include "window/ElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace window {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // As plain text, markup is never interpreted and elision counts the characters as written.
    setTextFormat(Qt::PlainText);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideLeft, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

}  // namespace window
