/*
 * Ties a widget to an element name in a SkinData it does not own, and resolves the two on each
 * draw, so a new skin or name takes effect on the next paint. Every change goes through changed(),
 * which restyles children before asking for a new layout and a repaint.
 */
#include "window/SkinElementBinding.h"

#include <QPalette>
#include <QWidget>
#include <utility>

#include "window/SkinData.h"
#include "window/SkinElement.h"

namespace window {

SkinElementBinding::SkinElementBinding(QWidget& control, QString element,
                                       std::function<void()> restyle)
    : control_(control), restyle_(std::move(restyle)), element_(std::move(element)) {}

void SkinElementBinding::setSkinData(const SkinData* data) {
    data_ = data;
    changed();
}

void SkinElementBinding::setElement(const QString& element) {
    element_ = element;
    changed();
}

void SkinElementBinding::changed() {
    if (restyle_) restyle_();
    control_.updateGeometry();
    control_.update();
}

const SkinElement& SkinElementBinding::resolved() const {
    // Looked up afresh on every call. The reference points into the skin's table and lasts only
    // until that skin loads again.
    return data_ ? data_->elementOrNeutral(element_) : SkinElement::neutral();
}

void SkinElementBinding::draw(QPainter& painter, const QRect& rect, SkinState state) const {
    resolved().draw(painter, rect, state);
}

QColor SkinElementBinding::textColour(SkinState state) const {
    return resolved().textColour(state);
}

QString SkinElementBinding::caption(SkinState state) const {
    return resolved().look(state).caption;
}

void SkinElementBinding::applyTextColour(QWidget& widget) const {
    QPalette palette = widget.palette();
    const QColor normal = textColour(SkinState::Normal);
    // Active and inactive windows share the normal colour; disabled gets the Disabled colour,
    // dimmed where the element dims.
    palette.setColor(QPalette::Active, QPalette::WindowText, normal);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, normal);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textColour(SkinState::Disabled));
    widget.setPalette(palette);
}

}  // namespace window
