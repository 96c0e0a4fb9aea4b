#pragma once

#include <cstddef>
#include <cstdint>

#include "core/EditSession.h"
#include "core/HotkeyBindings.h"
#include "core/KeyRect.h"

namespace stormcrest::core {

// What the keyboard view shows beside the model: the marker over a standard key or over the
// place of a programmable key, the pick of a standard key for programmable keys 11 to 14, and
// which programmable keys are highlighted. Programmable keys are numbered 1..14, standard keys
// 1..104 and places 1..10, as the user sees them.
class KeyboardView {
  public:
    static constexpr int MarkerSize = 28;
    // The marker sits this far above the top of what it points at.
    static constexpr int MarkerRaise = 7;
    static constexpr int NoKey = 0;
    static constexpr int FirstBoundKey = static_cast<int>(FirstBoundSlot) + 1;
    static constexpr int LastBoundKey = FirstBoundKey + static_cast<int>(BindingsPerProfile) - 1;

    struct Marker {
        int left = 0;
        int top = 0;
        bool visible = false;
        friend bool operator==(const Marker&, const Marker&) = default;
    };

    explicit KeyboardView(EditSession& session) : session_(session) {}

    const Marker& marker() const { return marker_; }
    bool picking() const { return picking_; }
    // The bindings entry a pick writes.
    std::size_t pickTarget() const { return pickTarget_; }
    int hoveredKey() const { return hoveredKey_; }
    bool hoverValid() const { return hoverValid_; }
    // Programmable key 1..10 highlighted by a click on its place, or NoKey.
    int highlightedPlaceKey() const { return highlightedPlaceKey_; }
    // Programmable key 11..14 highlighted by a pick or by its standard key, or NoKey.
    int highlightedBoundKey() const { return highlightedBoundKey_; }

    // The mouse over programmable key 1..10: the marker over its place. Not while picking.
    void hoverPlaceKey(int keyNumber);
    // The mouse over programmable key 11..14: the marker over its standard key, if it has one.
    // Not while picking.
    void hoverBoundKey(int keyNumber);
    // A click on place 1..10: the marker there and its key highlighted. Not while picking.
    void clickPlace(int placeNumber);
    // The mouse behind the programmable keys.
    void hideMarker() { marker_.visible = false; }
    // The mouse over the background: the highlight of a place click ends.
    void leaveToBackground() { highlightedPlaceKey_ = NoKey; }

    // Starts (or restarts) the pick of a standard key for programmable key 11..14.
    void startPick(int keyNumber);
    // The mouse over standard key 1..104: while picking, the key to take if no key 11..14 of the
    // pick's profile has it; otherwise shows which key 11..14 of the current profile has it.
    void hoverStandardKey(int standardKey);
    // Takes the key hovered in this pick, if no key 11..14 of the pick's profile has it now;
    // true when bound. Outside a pick nothing is bound.
    bool endPick();
    // Ends a pick without binding.
    void cancelPick();
    // The marker shown if hidden, hidden if shown, while a key is picked.
    void blink() { marker_.visible = !marker_.visible; }
    // Key panel 1..14 pressed: the places lose their highlight and the marker points at the key.
    void pressPanel(int keyNumber);
    // A function chosen for programmable key 1..14 ends any pick.
    void chooseFunction(int keyNumber);

    static Marker markerOver(const KeyRect& spot);

  private:
    std::size_t profile() const;
    std::size_t entryOf(int boundKey) const;
    int boundStandardKey(int boundKey) const;
    std::size_t pickProfile() const { return pickTarget_ / BindingsPerProfile; }
    bool takenInProfile(std::size_t profile, int standardKey) const;
    void stopPicking();
    void placeOverStandardKey(int standardKey);
    // False, leaving the marker alone, for a number that names no place.
    bool placeOverPlace(int placeNumber);

    EditSession& session_;
    Marker marker_;
    bool picking_ = false;
    std::size_t pickTarget_ = 0;
    int hoveredKey_ = NoKey;
    bool hoverValid_ = false;
    int highlightedPlaceKey_ = NoKey;
    int highlightedBoundKey_ = NoKey;
};

}  // namespace stormcrest::core
