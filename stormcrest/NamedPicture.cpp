#include "stormcrest/NamedPicture.h"

#include <QPainter>

#include "art/ArtPicture.h"

namespace stormcrest {

NamedPicture::NamedPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void NamedPicture::setPicture(const QString& name) {
    if (name == picture_) return;
    picture_ = name;
    update();
}

void NamedPicture::paintEvent(QPaintEvent*) {
    // A picture not drawn yet is simply left out, without a warning at every repaint.
    if (!art::ArtPicture::exists(picture_)) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    art::ArtPicture::paint(painter, rect(), picture_);
}

}  // namespace stormcrest
