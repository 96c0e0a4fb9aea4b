#include "window/SkinElementBinding.h"

#include <QPalette>
#include <QWidget>
#include <utility>

#include "window/SkinData.h"
#include "window/SkinElement.h"

namespace window {

SkinElementBinding::SkinElementBinding(QString element) : element_(std::move(element)) {}

const SkinElement& SkinElementBinding::resolved() const {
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
    palette.setColor(QPalette::Active, QPalette::WindowText, normal);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, normal);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textColour(SkinState::Disabled));
    widget.setPalette(palette);
}

}  // namespace window
