#include "window/SkinButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "window/SkinElement.h"

namespace window {
namespace {

constexpr int CaptionPaddingX = 12;
constexpr int CaptionPaddingY = 6;

}  // namespace

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent), binding_(*this) {}

SkinState SkinButton::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (isDown() || isChecked()) return SkinState::Down;
    if (hovered_) return SkinState::Hover;
    return SkinState::Normal;
}

QString SkinButton::shownCaption() const {
    return captionIn(skinState());
}

QString SkinButton::captionIn(SkinState state) const {
    return text().isEmpty() ? binding_.caption(state) : text();
}

// A skin's caption is shown as written: no shortcut stands behind an '&' in it.
int SkinButton::captionFlags() const {
    const int mnemonic = text().isEmpty() ? 0 : Qt::TextShowMnemonic;
    return Qt::AlignCenter | mnemonic;
}

QSize SkinButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // Sized for the normal look, so that a state's caption does not make the layout jump.
    const QSize caption = metrics.size(captionFlags(), captionIn(SkinState::Normal));
    QSize hint(caption.width() + 2 * CaptionPaddingX, caption.height() + 2 * CaptionPaddingY);
    // A skin drawn from pictures was made for the pictures' size.
    const SkinPicture& picture = binding_.resolved().look(SkinState::Normal).picture;
    if (!picture.isNull()) hint = hint.expandedTo(picture.size());
    return hint;
}

void SkinButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinState state = skinState();
    binding_.draw(painter, rect(), state);
    const QString caption = captionIn(state);
    if (caption.isEmpty()) return;
    const SkinElement& element = binding_.resolved();
    QFont captionFont = font();
    if (element.captionBold()) captionFont.setBold(true);
    painter.setPen(binding_.textColour(state));
    captionLayouts_
        .layout(captionFont, caption, rect().marginsRemoved(element.captionMargins()),
                captionFlags())
        .draw(painter);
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

}  // namespace window
