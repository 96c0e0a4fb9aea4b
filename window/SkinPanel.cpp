#include "window/SkinPanel.h"

#include <QPainter>

#include "window/SkinState.h"

namespace window {

SkinPanel::SkinPanel(QWidget* parent) : SkinPanel(QString(), parent) {}

SkinPanel::SkinPanel(const QString& element, QWidget* parent) : QFrame(parent), binding_(element) {
    restyle();
}

void SkinPanel::setSkinData(const SkinData* skin) {
    binding_.setSkinData(skin);
    restyle();
}

void SkinPanel::setSkinElement(const QString& name) {
    binding_.setElement(name);
    restyle();
}

void SkinPanel::restyle() {
    binding_.applyTextColour(*this);
    update();
}

void SkinPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    binding_.draw(painter, rect(), isEnabled() ? SkinState::Normal : SkinState::Disabled);
}

}  // namespace window
