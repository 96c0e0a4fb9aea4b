#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/EditSession.h"
#include "core/LightColour.h"
#include "core/Transfer.h"

namespace stormcrest::core {

// One profile's backlight while the user edits it and the keyboard previews it: the colour being
// tried, the logo light and the level. What it puts into the model goes through the edit
// session, so each change counts as one the reminder asks about.
class LightEdit {
  public:
    enum class Component { Red, Green, Blue };
    // What a number field and its slider show after a number was typed into the field.
    struct Typed {
        int field;
        int slider;
        friend bool operator==(const Typed&, const Typed&) = default;
    };
    static constexpr int Darkest = 0;
    static constexpr int Brightest = 255;

    // The transfer is asked for with its time brought up to date, as for any event.
    LightEdit(EditSession& session, std::function<Transfer&()> transfer)
        : session_(session), transfer_(std::move(transfer)) {}

    // The profile the view shows is previewed, and every profile's lighting is read.
    void open();
    // The lighting read has ended: the colour, logo light and level to show are the profile's.
    void takeReadings();
    // Ends the preview; only the first call after open() reaches the keyboard.
    void close();

    std::size_t profile() const { return profile_; }
    const LightColour& colour() const { return colour_; }
    bool logoOn() const { return logoOn_; }
    // 0 off .. 3 high.
    std::uint8_t level() const;

    // A slider moved.
    void slide(Component component, int value);
    // A number typed into a component's field: a number beyond 0..255 becomes the nearest end
    // of it in both the field and the slider.
    Typed type(Component component, double value);
    // A press at a position of the colour field's picture; false, and nothing changed, outside
    // the field.
    bool pick(int x, int y);
    void chooseLevel(std::uint8_t level);
    void switchLogo();
    // Shows the colour and the level on the keyboard; the model keeps its own colour.
    void apply();
    // The colour, logo light and level into both copies of the profile's lighting.
    void store();

  private:
    std::uint8_t& part(Component component);
    TLightSettings settings() const;

    EditSession& session_;
    std::function<Transfer&()> transfer_;
    std::size_t profile_ = 0;
    LightColour colour_;
    bool logoOn_ = false;
};

}  // namespace stormcrest::core
