/*
 * A frame that paints itself black and fills the area below its label band with the colour being
 * previewed. The label is a child placed over the black top band on every resize. The black strip
 * left around the colour area becomes the border.
 */
#include "stormcrest/PreviewPanel.h"

#include <QLabel>
#include <QPainter>

#include "stormcrest/DialogControls.h"
#include "window/PlainText.h"

namespace stormcrest {

PreviewPanel::PreviewPanel(QWidget* parent)
    : QFrame(parent), label_(window::PlainText::label(new QLabel(this))) {
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    // The label lets clicks through to the panel underneath it.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    DialogControls::whiteText(label_);
}

void PreviewPanel::setColour(const QColor& colour) {
    if (colour == colour_) return;
    colour_ = colour;
    // Only the colour area is repainted; the black border and the label band stay the same.
    update(colourRect());
}

QRect PreviewPanel::colourRect() const {
    // For example, a 100×80 panel gives a colour area at (4,34) that is 92×42.
    return rect().adjusted(BorderWidth, BorderWidth + LabelHeight, -BorderWidth, -BorderWidth);
}

void PreviewPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The label fills the band between the borders at the top, above the colour area.
    label_->setGeometry(BorderWidth, BorderWidth, width() - 2 * BorderWidth, LabelHeight);
}

void PreviewPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Everything is painted black first, so whatever the colour area does not cover shows as the
    // black border and band behind the label.
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(colourRect(), colour_);
}

}  // namespace stormcrest
