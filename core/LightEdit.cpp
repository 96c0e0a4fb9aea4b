/*
 * Edits one profile's backlight: open fixes the profile and starts the preview, and takeReadings
 * loads colour and logo from the model. Slide, type and pick change only a local colour, which
 * store writes back. Level and logo changes go to the session at once, and preview calls are made
 * only while the transfer reports the preview editable.
 */
#include "core/LightEdit.h"

#include <algorithm>
#include <cmath>

#include "core/ColourField.h"

namespace stormcrest::core {

void LightEdit::open() {
    // Later edits all target this profile, even if the shown profile changes meanwhile.
    profile_ = session_.shownProfile();
    transfer_().showLightPreview(profile_);
}

void LightEdit::takeReadings() {
    const TLightSettings light = settings();
    colour_ = {static_cast<std::uint8_t>(std::clamp(light.red, Darkest, Brightest)),
               static_cast<std::uint8_t>(std::clamp(light.green, Darkest, Brightest)),
               static_cast<std::uint8_t>(std::clamp(light.blue, Darkest, Brightest))};
    logoOn_ = light.logo != 0;
}

void LightEdit::close() {
    transfer_().closeLightPreview();
}

std::uint8_t LightEdit::level() const {
    return std::min(settings().level, TLightSettings::MaxLevel);
}

void LightEdit::slide(Component component, int value) {
    part(component) = static_cast<std::uint8_t>(std::clamp(value, Darkest, Brightest));
}

LightEdit::Typed LightEdit::type(Component component, double value) {
    // Out-of-range input clamps, and input in range is truncated toward zero: 12.9 gives 12.
    const int shown = value > Brightest ? Brightest
                      : value < Darkest ? Darkest
                                        : static_cast<int>(std::trunc(value));
    slide(component, shown);
    return {shown, shown};
}

bool LightEdit::pick(int x, int y) {
    if (!ColourField::contains(x, y)) return false;
    colour_ = ColourField::colourAt(x, y);
    session_.lightTried();
    return true;
}

void LightEdit::chooseLevel(std::uint8_t level) {
    TLightSettings light = settings();
    light.level = std::min(level, TLightSettings::MaxLevel);
    session_.changeLight(profile_, light);
}

void LightEdit::switchLogo() {
    Transfer& transfer = transfer_();
    if (!transfer.previewEditable()) return;
    logoOn_ = !logoOn_;
    transfer.switchLogoLight(logoOn_);
    TLightSettings light = settings();
    light.logo = logoOn_ ? 1 : 0;
    session_.changeLight(profile_, light);
}

void LightEdit::apply() {
    Transfer& transfer = transfer_();
    if (!transfer.previewEditable()) return;
    // Only the preview changes; the model keeps its old colour until store.
    transfer.applyLightPreview(colour_.red, colour_.green, colour_.blue);
    session_.lightTried();
}

void LightEdit::store() {
    TLightSettings light = settings();
    light.red = colour_.red;
    light.green = colour_.green;
    light.blue = colour_.blue;
    light.logo = logoOn_ ? 1 : 0;
    // level() caps a stored level that is above MaxLevel.
    light.level = level();
    session_.storeLight(profile_, light);
}

std::uint8_t& LightEdit::part(Component component) {
    switch (component) {
        case Component::Red:
            return colour_.red;
        case Component::Green:
            return colour_.green;
        case Component::Blue:
            break;
    }
    // Blue, and any value outside the enum's three names, lands here.
    return colour_.blue;
}

TLightSettings LightEdit::settings() const {
    return session_.model().config.profiles[profile_].light;
}

}  // namespace stormcrest::core
