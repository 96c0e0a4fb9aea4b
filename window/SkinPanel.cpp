/*
 * Draws the panel from its bound skin element and gives the labels it holds the element's text
 * colour.
 */
#include "window/SkinPanel.h"

#include <QPainter>

#include "window/SkinState.h"

namespace window {

SkinPanel::SkinPanel(QWidget* parent) : SkinPanel(QString(), parent) {}

SkinPanel::SkinPanel(const QString& element, QWidget* parent)
    : QFrame(parent), binding_(*this, element, [this] { binding_.applyTextColour(*this); }) {
    binding_.applyTextColour(*this);
}

void SkinPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // A panel shows only Normal or Disabled; hover and press do not change its look.
    binding_.draw(painter, rect(), isEnabled() ? SkinState::Normal : SkinState::Disabled);
}

}  // namespace window
