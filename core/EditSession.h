#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/KeyboardModel.h"
#include "core/SlotAddress.h"
#include "core/TKeyRecord.h"
#include "core/TLightSettings.h"

namespace stormcrest::core {

// The one owner of what the user edits: the profile and the key being edited, whether the
// current profile holds changes not uploaded yet (`Modified`), and every change a window makes
// to the model. Each edit sets `Modified` and tells the listener once.
class EditSession {
  public:
    static constexpr std::int16_t NoProfile = -1;

    explicit EditSession(KeyboardModel& model) : model_(model) {}
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    KeyboardModel& model() { return model_; }
    const KeyboardModel& model() const { return model_; }

    // 0..4, or NoProfile before any is chosen (after a store-file load).
    std::int16_t currentProfile() const { return currentProfile_; }
    bool profileChosen() const { return currentProfile_ != NoProfile; }
    // The profile an operation works on: none chosen yet becomes the first, and stays so.
    std::size_t takeCurrentProfile();
    // The profile read without choosing one: the first while none is chosen.
    std::size_t shownProfile() const;
    void selectProfile(std::size_t profile);
    // A store-file load leaves no profile chosen.
    void forgetProfile() { currentProfile_ = NoProfile; }

    std::size_t selectedSlot() const { return selectedSlot_; }
    void selectSlot(std::size_t slot);

    bool modified() const { return modified_; }
    // The reminder to upload was answered, or an upload began: the changes count as dealt with;
    // the model keeps them.
    void changesDealtWith() { modified_ = false; }

    // Choice 1..17 of the key function menu for a slot. LAUNCH takes the chosen program (empty
    // when the choice was cancelled); a program path longer than a slot holds is no edit. MACRO
    // only sets the code, the macro editor having written the record.
    void chooseFunction(SlotAddress at, int choice, std::u16string_view launchPath = {});
    // Binds programmable key 11 + k of a profile to standard key 1..104, or 0 to unbind.
    void bindKey(std::size_t profile, std::size_t k, std::int32_t keyNumber);
    // A profile file was read into the current profile, its lighting included.
    void profileFileLoaded();
    // The backlight dialog's settings of a profile, kept in both copies.
    void storeLight(std::size_t profile, const TLightSettings& light);
    // A light change that is sent at once and kept in the settings only (logo, level).
    void changeLight(std::size_t profile, const TLightSettings& light);
    // A colour tried on the keyboard and not kept yet: a change the reminder asks about, though
    // the model holds none.
    void lightTried();
    // The profile's lighting in the model differs from the keyboard's by the user's changes, so
    // the keyboard's readings must not replace it; until its upload writes it.
    bool lightUnsaved(std::size_t profile) const;
    void lightUploaded(std::size_t profile);
    // A recorded or loaded macro for a slot, with its name.
    void storeMacro(SlotAddress at, const TKeyRecord& record, std::u16string_view name);

    // Told once after every edit.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    void edited();

    KeyboardModel& model_;
    std::int16_t currentProfile_ = NoProfile;
    std::size_t selectedSlot_ = 0;
    bool modified_ = false;
    std::array<bool, ProfileCount> lightUnsaved_{};
    std::function<void()> listener_;
};

}  // namespace stormcrest::core
