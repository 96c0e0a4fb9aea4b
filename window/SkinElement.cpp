/*
 * Holds one element's four state looks plus its shape settings, and draws a look either as a
 * sliced picture or as a filled shape that may be rounded and bordered. Disabled dimming applies
 * to both the drawing and the text colour, and happens only when the skin gave no disabled colours
 * or picture of its own. Thumb and button parts are stored through shared pointers, so copies of
 * an element share them. Where the skin gives no part, it is derived from the element's text
 * colours.
 */
#include "window/SkinElement.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace window {
namespace {

std::size_t indexOf(SkinState state) {
    // The enum value is used directly as an index into the look and part arrays.
    return static_cast<std::size_t>(state);
}

std::size_t indexOf(SkinPart part) {
    return static_cast<std::size_t>(part);
}

constexpr std::array<SkinState, 4> AllStates = {SkinState::Normal, SkinState::Hover,
                                                SkinState::Down, SkinState::Disabled};

SkinElement makeNeutral() {
    SkinElement element;
    element.setLook(
        SkinState::Normal,
        {QColor(0x3a, 0x3d, 0x44), QColor(0x5c, 0x60, 0x6a), QColor(0xe6, 0xe6, 0xe6), {}});
    element.setLook(
        SkinState::Hover,
        {QColor(0x48, 0x4c, 0x55), QColor(0x7a, 0x80, 0x8c), QColor(0xff, 0xff, 0xff), {}});
    element.setLook(
        SkinState::Down,
        {QColor(0x2a, 0x2c, 0x31), QColor(0x7a, 0x80, 0x8c), QColor(0xff, 0xff, 0xff), {}});
    element.setLook(
        SkinState::Disabled,
        {QColor(0x33, 0x35, 0x3a), QColor(0x48, 0x4b, 0x52), QColor(0x80, 0x84, 0x8c), {}});
    return element;
}

}  // namespace

const SkinElement& SkinElement::neutral() {
    // Built once, on first use, and shared by every caller afterwards.
    static const SkinElement element = makeNeutral();
    return element;
}

const SkinLook& SkinElement::look(SkinState state) const {
    return looks_[indexOf(state)];
}

void SkinElement::setLook(SkinState state, SkinLook look) {
    looks_[indexOf(state)] = std::move(look);
}

void SkinElement::setRadius(int radius) {
    // Negative values are clamped to zero, so a negative radius draws square corners.
    radius_ = std::max(radius, 0);
}

void SkinElement::setBorderWidth(int width) {
    borderWidth_ = std::max(width, 0);
}

bool SkinElement::isDimmed(SkinState state) const {
    return state == SkinState::Disabled && dimsWhenDisabled();
}

void SkinElement::draw(QPainter& painter, const QRect& rect, SkinState state) const {
    const SkinLook& shown = look(state);
    painter.save();
    // Multiplying keeps any opacity the caller already set: at 0.8 the element draws at 0.4.
    if (isDimmed(state)) painter.setOpacity(painter.opacity() * DimmedOpacity);
    if (!shown.picture.isNull()) {
        shown.picture.paint(painter, QRectF(rect), pictureSlices_);
    } else {
        drawShape(painter, rect, shown);
    }
    painter.restore();
}

void SkinElement::drawShape(QPainter& painter, const QRect& rect, const SkinLook& look) const {
    const bool hasBorder = look.border.isValid() && borderWidth_ > 0;
    const qreal penWidth = hasBorder ? borderWidth_ : 0;
    // The pen is centred on the outline, so half of it would fall outside the control.
    const qreal inset = penWidth / 2;
    const QRectF outline = QRectF(rect).adjusted(inset, inset, -inset, -inset);
    painter.setPen(hasBorder ? QPen(look.border, penWidth) : QPen(Qt::NoPen));
    painter.setBrush(look.fill.isValid() ? QBrush(look.fill) : QBrush(Qt::NoBrush));
    if (radius_ > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(outline, radius_, radius_);
    } else {
        painter.drawRect(outline);
    }
}

QColor SkinElement::textColour(SkinState state) const {
    QColor colour = look(state).text;
    if (colour.isValid() && isDimmed(state))
        colour.setAlphaF(colour.alphaF() * static_cast<float>(DimmedOpacity));
    return colour;
}

SkinElement SkinElement::part(SkinPart which) const {
    const auto& given = parts_[indexOf(which)];
    return given ? *given : derivedPart(which);
}

void SkinElement::setPart(SkinPart which, SkinElement element) {
    parts_[indexOf(which)] = std::make_shared<const SkinElement>(std::move(element));
}

SkinElement SkinElement::derivedPart(SkinPart which) const {
    SkinElement derived;
    for (const SkinState state : AllStates) {
        const QColor text = look(state).text;
        // A thumb is filled with the text colour; a button part gets no fill or border, so only
        // what is drawn over it shows.
        derived.setLook(state, {which == SkinPart::Thumb ? text : QColor(), QColor(), text, {}});
    }
    derived.setRadius(radius_);
    derived.setDimsWhenDisabled(dimsWhenDisabled());
    return derived;
}

}  // namespace window
