#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/KeyStroke.h"
#include "core/MacroEvent.h"
#include "core/MacroRecorder.h"
#include "core/TKeySlot.h"

namespace stormcrest::core {

// The macro of one key while the user edits it: a working copy of its record that recording,
// moves, deletions, pauses and loaded files change, and that reaches the key only when the user
// confirms. One row per event: row i is the event at position i, which holds because the copy
// is kept packed.
class MacroEditor {
  public:
    enum class Outcome { Done, Refused, Nothing };

    // Takes the key's macro when it holds one, an empty macro otherwise. Gives the repeat
    // choice to show: the macro's own, or the first for any other kind byte.
    int open(const TKeySlot& slot);
    const TKeyRecord& working() const { return working_; }

    std::size_t rowCount() const;
    // While recording, an event's pause is known only once the next event comes.
    std::size_t delayRowCount() const;
    MacroEvent row(std::size_t index) const;

    std::optional<std::size_t> selected() const { return selected_; }
    // False, and nothing selected, for a row past the last.
    bool select(std::size_t row);
    void deselect() { selected_.reset(); }

    void startRecording();
    bool take(const KeyStroke& stroke);
    // False when no recording was going on.
    bool stopRecording();
    bool recording() const { return recorder_.recording(); }
    // The held keys of the recording.
    std::size_t keysHeld() const { return recorder_.keysHeld(); }

    // The selected event's pause from seconds as typed.
    void setDelay(double seconds);
    Outcome moveUp();
    Outcome moveDown();
    Outcome remove();

    // The working copy as a key holds it, for a file.
    TKeyRecord saved() const;
    // A record read from a file; gives its repeat choice when its kind byte names one.
    std::optional<int> load(const TKeyRecord& record);
    // What the key holds once the user confirms, with the chosen repeat kind; the edits then
    // count as taken.
    TKeyRecord confirm(std::uint8_t kind);
    bool changed() const { return recorded_ || edited_; }

  private:
    Outcome exchange(std::size_t row, std::size_t other);

    TKeyRecord working_{};
    // What the key held when opened, as it goes back unedited.
    TKeyRecord opened_{};
    std::optional<std::size_t> selected_;
    MacroRecorder recorder_;
    bool recorded_ = false;
    bool edited_ = false;
};

}  // namespace stormcrest::core
