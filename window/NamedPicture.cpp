/*
 * A translucent widget that paints its named picture over its whole rectangle through ArtPicture,
 * and asks for a repaint when the name changes.
 */
#include "window/NamedPicture.h"

#include <QPainter>

#include "art/ArtPicture.h"

namespace window {

NamedPicture::NamedPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void NamedPicture::setPicture(const QString& name) {
    // Setting the same name again causes no repaint.
    if (name == picture_) return;
    picture_ = name;
    update();
}

void NamedPicture::paintEvent(QPaintEvent*) {
    // A name with no picture draws nothing.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    art::ArtPicture::paint(painter, rect(), picture_);
}

}  // namespace window
