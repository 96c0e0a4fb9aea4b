#include "stormcrest/skin/SkinButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "stormcrest/skin/SkinElement.h"

namespace stormcrest::skin {
namespace {

constexpr int CaptionPaddingX = 12;
constexpr int CaptionPaddingY = 6;

}  // namespace

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent) {}

void SkinButton::setSkinData(const SkinData* skin) {
    binding_.setSkinData(skin);
    updateGeometry();
    update();
}

void SkinButton::setSkinElement(const QString& name) {
    binding_.setElement(name);
    updateGeometry();
    update();
}

SkinState SkinButton::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (isDown() || isChecked()) return SkinState::Down;
    if (hovered_) return SkinState::Hover;
    return SkinState::Normal;
}

QSize SkinButton::sizeHint() const {
    const QFontMetrics metrics(font());
    const QSize caption = metrics.size(Qt::TextShowMnemonic, text());
    QSize hint(caption.width() + 2 * CaptionPaddingX, caption.height() + 2 * CaptionPaddingY);
    // A skin drawn from pictures was made for the pictures' size.
    const QImage& picture = binding_.resolved().look(SkinState::Normal).picture;
    if (!picture.isNull()) hint = hint.expandedTo(picture.size());
    return hint;
}

void SkinButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinState state = skinState();
    binding_.draw(painter, rect(), state);
    if (text().isEmpty()) return;
    painter.setPen(binding_.textColour(state));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void SkinButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace stormcrest::skin
