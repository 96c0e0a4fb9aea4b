/*
 * Keeps the view's marker, pick and highlight state on top of the edit session's model: bindings
 * are read straight from the model and written only through the session. A pick runs startPick,
 * any number of hoverStandardKey calls, then endPick or cancelPick. While it runs, the place and
 * bound-key handlers leave the marker alone so that it stays on the pick. The pick's profile is
 * fixed in pickTarget_ when it starts, while other lookups follow the session's shown profile.
 */
#include "core/KeyboardView.h"

#include "core/KeyboardGeometry.h"

namespace stormcrest::core {
namespace {

constexpr int EscKey = 1;

bool isBoundKey(int keyNumber) {
    return keyNumber >= KeyboardView::FirstBoundKey && keyNumber <= KeyboardView::LastBoundKey;
}

}  // namespace

// Centres the marker over the spot and raises it. A spot at left 100, width 40 and top 50 gives
// left 100 + 20 - 14 = 106, top 43, shown.
KeyboardView::Marker KeyboardView::markerOver(const KeyRect& spot) {
    return {spot.left + spot.width / 2 - MarkerSize / 2, spot.top - MarkerRaise, true};
}

std::size_t KeyboardView::profile() const {
    return session_.shownProfile();
}

// Bound keys map to consecutive entries, one run per profile. With keys 11..14 and four entries
// per profile, key 13 in profile 2 is entry 4 * 2 + 2 = 10.
std::size_t KeyboardView::entryOf(int boundKey) const {
    return BindingsPerProfile * profile() + static_cast<std::size_t>(boundKey - FirstBoundKey);
}

int KeyboardView::boundStandardKey(int boundKey) const {
    return session_.model().bindings[entryOf(boundKey)];
}

// Only that profile's entries are scanned, so a standard key bound in another profile is not
// taken.
bool KeyboardView::takenInProfile(std::size_t profile, int standardKey) const {
    const auto& bindings = session_.model().bindings;
    for (std::size_t k = 0; k < BindingsPerProfile; ++k)
        if (bindings[BindingsPerProfile * profile + k] == standardKey) return true;
    return false;
}

void KeyboardView::placeOverStandardKey(int standardKey) {
    // An unbound entry, or a number that names no key, leaves the marker alone.
    const KeyRect spot = KeyboardGeometry::key(standardKey);
    if (!spot.empty()) marker_ = markerOver(spot);
}

bool KeyboardView::placeOverPlace(int placeNumber) {
    const KeyRect spot = KeyboardGeometry::place(placeNumber);
    if (spot.empty()) return false;
    marker_ = markerOver(spot);
    return true;
}

void KeyboardView::hoverPlaceKey(int keyNumber) {
    if (!picking_) placeOverPlace(keyNumber);
}

void KeyboardView::hoverBoundKey(int keyNumber) {
    if (picking_ || !isBoundKey(keyNumber)) return;
    placeOverStandardKey(boundStandardKey(keyNumber));
}

void KeyboardView::clickPlace(int placeNumber) {
    if (!picking_ && placeOverPlace(placeNumber)) highlightedPlaceKey_ = placeNumber;
}

void KeyboardView::startPick(int keyNumber) {
    if (!isBoundKey(keyNumber)) return;
    // The marker moves over Esc but keeps its visibility, so blink shows and hides it there until
    // a hovered key is valid.
    const Marker overEsc = markerOver(KeyboardGeometry::key(EscKey));
    marker_.left = overEsc.left;
    marker_.top = overEsc.top;
    highlightedBoundKey_ = keyNumber;
    pickTarget_ = entryOf(keyNumber);
    // Each pick takes only a key hovered during it.
    hoveredKey_ = NoKey;
    hoverValid_ = false;
    picking_ = true;
}

void KeyboardView::hoverStandardKey(int standardKey) {
    if (picking_) {
        hoveredKey_ = standardKey;
        // The key being picked counts too: its own key is already taken. The pick stays in the
        // profile it began in, whichever the user looks at now.
        hoverValid_ = !takenInProfile(pickProfile(), standardKey);
        if (hoverValid_) placeOverStandardKey(standardKey);
        return;
    }
    // Outside a pick, the marker is hidden first and shown again only over a key that some bound
    // key of the shown profile uses. The last matching bound key becomes the highlight, and no
    // match leaves NoKey.
    marker_.visible = false;
    int user = NoKey;
    for (int key = FirstBoundKey; key <= LastBoundKey; ++key) {
        if (boundStandardKey(key) != standardKey) continue;
        placeOverStandardKey(standardKey);
        user = key;
    }
    highlightedBoundKey_ = user;
}

bool KeyboardView::endPick() {
    // A read-back may have given the hovered key to another key since it was hovered.
    if (!picking_ || !hoverValid_ || takenInProfile(pickProfile(), hoveredKey_)) return false;
    // Saved first, because stopPicking clears hoveredKey_.
    const int picked = hoveredKey_;
    stopPicking();
    // The target modulo the entries per profile is the key's index in its profile: entry 10 gives
    // profile 2, index 2. The marker and highlight stay where the pick left them.
    session_.bindKey(pickProfile(), pickTarget_ % BindingsPerProfile, picked);
    return true;
}

void KeyboardView::cancelPick() {
    if (!picking_) return;
    stopPicking();
    highlightedBoundKey_ = NoKey;
    marker_.visible = false;
}

// pickTarget_ is kept, so pickTarget() still reports the last pick's entry.
void KeyboardView::stopPicking() {
    picking_ = false;
    hoveredKey_ = NoKey;
    hoverValid_ = false;
}

void KeyboardView::pressPanel(int keyNumber) {
    highlightedPlaceKey_ = NoKey;
    if (isBoundKey(keyNumber)) {
        placeOverStandardKey(boundStandardKey(keyNumber));
    } else {
        placeOverPlace(keyNumber);
    }
}

void KeyboardView::chooseFunction(int keyNumber) {
    if (isBoundKey(keyNumber)) {
        // Only the highlight of this same key ends; a highlight on another bound key stays, even
        // though the marker hides.
        if (highlightedBoundKey_ == keyNumber) highlightedBoundKey_ = NoKey;
        marker_.visible = false;
    }
    stopPicking();
}

}  // namespace stormcrest::core
