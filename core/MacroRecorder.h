#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/KeyStroke.h"
#include "core/TKeyRecord.h"

namespace stormcrest::core {

// Turns keystrokes into the events of a macro: each press and release of a recordable key
// while fewer than 20 events are recorded, with the pause before the next one. Auto-repeats, an
// eleventh key held down and the release of a key not held since the start are dropped.
class MacroRecorder {
  public:
    static constexpr std::size_t MostKeysHeld = 10;

    // The usages a macro may hold.
    static bool recordable(std::uint8_t usage);

    // Clears the record and starts from nothing held.
    void start(TKeyRecord& record);
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }
    // True when the keystroke became an event of the record.
    bool take(const KeyStroke& stroke, TKeyRecord& record);
    std::size_t events() const { return events_; }
    std::size_t keysHeld() const { return held_.count(); }

  private:
    void append(const KeyStroke& stroke, TKeyRecord& record);

    bool recording_ = false;
    std::size_t events_ = 0;
    std::bitset<256> held_;
    std::optional<std::uint32_t> previousMs_;
};

}  // namespace stormcrest::core
