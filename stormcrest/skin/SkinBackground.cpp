#include "stormcrest/skin/SkinBackground.h"

#include <QPainter>

#include "stormcrest/skin/SkinState.h"

namespace stormcrest::skin {

SkinBackground::SkinBackground(QWidget* parent)
    : QWidget(parent), binding_(QStringLiteral("form")) {
    restyle();
}

void SkinBackground::setSkinData(const SkinData* skin) {
    binding_.setSkinData(skin);
    restyle();
}

void SkinBackground::setSkinElement(const QString& name) {
    binding_.setElement(name);
    restyle();
}

void SkinBackground::restyle() {
    binding_.applyTextColour(*this);
    update();
}

void SkinBackground::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    binding_.draw(painter, rect(), isEnabled() ? SkinState::Normal : SkinState::Disabled);
}

}  // namespace stormcrest::skin
