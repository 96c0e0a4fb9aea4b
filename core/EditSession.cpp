/*
 * Keeps the edit state over a model shared by reference: the current profile and slot, the
 * modified flag and a per-profile unsaved-light flag. Each mutating call ends in edited(), which
 * sets modified and calls the listener. Selection changes, lightUploaded and changesDealtWith
 * neither set the flag nor call the listener.
 */
#include "core/EditSession.h"

#include "core/FunctionChoices.h"
#include "core/HotkeyBindings.h"

namespace stormcrest::core {

std::size_t EditSession::takeCurrentProfile() {
    // Any value outside 0 to ProfileCount - 1, NoProfile included, becomes 0 and is stored, so
    // profileChosen is true afterwards.
    if (currentProfile_ < 0 || currentProfile_ >= static_cast<std::int16_t>(ProfileCount)) {
        currentProfile_ = 0;
    }
    return static_cast<std::size_t>(currentProfile_);
}

std::size_t EditSession::shownProfile() const {
    // Unlike takeCurrentProfile, this changes nothing, so profileChosen stays false.
    return currentProfile_ < 0 ? 0 : static_cast<std::size_t>(currentProfile_);
}

void EditSession::selectProfile(std::size_t profile) {
    // A profile out of range is ignored and the previous choice stays.
    if (profile < ProfileCount) currentProfile_ = static_cast<std::int16_t>(profile);
}

void EditSession::selectSlot(std::size_t slot) {
    if (slot < SlotCount) selectedSlot_ = slot;
}

void EditSession::chooseFunction(SlotAddress at, int choice, std::u16string_view launchPath) {
    // A rejected choice, such as a path too long for a slot, leaves modified and the listener
    // untouched.
    if (!FunctionChoices::choose(model_, at, choice, launchPath)) return;
    edited();
}

void EditSession::bindKey(std::size_t profile, std::size_t k, std::int32_t keyNumber) {
    model_.bindHotkey(profile, k, keyNumber);
    edited();
}

void EditSession::profileFileLoaded() {
    // takeCurrentProfile fixes profile 0 if none was chosen. That profile's lighting is then
    // marked unsaved, so keyboard readings do not overwrite it.
    lightUnsaved_[takeCurrentProfile()] = true;
    edited();
}

void EditSession::storeLight(std::size_t profile, const TLightSettings& light) {
    model_.config.profiles[profile].light = light;
    // Unlike changeLight, this also rewrites the light bytes, so both copies agree.
    model_.setLightBytesFromSettings(profile);
    lightUnsaved_[profile] = true;
    edited();
}

void EditSession::changeLight(std::size_t profile, const TLightSettings& light) {
    model_.config.profiles[profile].light = light;
    lightUnsaved_[profile] = true;
    edited();
}

void EditSession::lightTried() {
    edited();
}

bool EditSession::lightUnsaved(std::size_t profile) const {
    // Profiles out of range read as saved.
    return profile < lightUnsaved_.size() && lightUnsaved_[profile];
}

void EditSession::lightUploaded(std::size_t profile) {
    if (profile < lightUnsaved_.size()) lightUnsaved_[profile] = false;
}

void EditSession::storeMacro(SlotAddress at, const TKeyRecord& record, std::u16string_view name) {
    TKeySlot& slot = model_.slot(at);
    slot.keyRecord = record;
    slot.name.assign(name);
    edited();
}

void EditSession::edited() {
    modified_ = true;
    if (listener_) listener_();
}

}  // namespace stormcrest::core
