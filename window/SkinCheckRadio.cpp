/*
 * A checkable button that draws its skin element over its whole rectangle and its own text inside
 * the element's caption margins. Hovering and checking change only which look is drawn. Radio
 * behaviour comes from Qt's auto-exclusive grouping, which setKind switches on.
 */
#include "window/SkinCheckRadio.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>

#include "window/SkinElement.h"
#include "window/SkinPicture.h"

namespace window {
namespace {

constexpr int CaptionPadding = 4;
// The size hint used when the element's normal look has no picture.
const QSize PlainBox(20, 20);
constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;

}  // namespace

SkinCheckRadio::SkinCheckRadio(QWidget* parent) : SkinCheckRadio(Kind::CheckBox, parent) {}

// Checkable is set first, then the kind turns auto-exclusivity on for a radio box.
SkinCheckRadio::SkinCheckRadio(Kind kind, QWidget* parent)
    : QAbstractButton(parent), binding_(*this, QStringLiteral("checkradio")) {
    setCheckable(true);
    setKind(kind);
}

SkinState SkinCheckRadio::skinState() const {
    if (!isEnabled()) return SkinState::Disabled;
    if (isChecked()) return SkinState::Down;
    // A pressed but unchecked box shows Hover, since Down is kept for the checked state.
    if (hovered_ || isDown()) return SkinState::Hover;
    return SkinState::Normal;
}

QSize SkinCheckRadio::sizeHint() const {
    const SkinElement& element = binding_.resolved();
    const QSize picture = element.look(SkinState::Normal).picture.size();
    QSize hint = picture.isEmpty() ? PlainBox : picture;
    if (!text().isEmpty()) {
        const QMargins margins = element.captionMargins();
        const QSize caption = QFontMetrics(font()).size(CaptionFlags, text());
        // The caption can only widen the hint. With caption margins of 24 on the left and 0 on the
        // right and a 50×14 caption, the width needed is 24 + 50 + 0 + 4 = 78.
        hint = hint.expandedTo(
            QSize(margins.left() + caption.width() + margins.right() + CaptionPadding,
                  margins.top() + caption.height() + margins.bottom()));
    }
    return hint;
}

void SkinCheckRadio::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const SkinState state = skinState();
    binding_.draw(painter, rect(), state);
    if (text().isEmpty()) return;
    const SkinElement& element = binding_.resolved();
    QFont captionFont = font();
    if (element.captionBold()) captionFont.setBold(true);
    painter.setPen(binding_.textColour(state));
    captionLayouts_
        .layout(captionFont, text(), rect().marginsRemoved(element.captionMargins()), CaptionFlags)
        .draw(painter);
}

void SkinCheckRadio::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SkinCheckRadio::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace window
