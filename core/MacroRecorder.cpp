#include "core/MacroRecorder.h"

#include "core/DelayCode.h"
#include "core/MacroRecord.h"

namespace stormcrest::core {

bool MacroRecorder::recordable(std::uint8_t usage) {
    return (usage >= 0x04 && usage <= 0x65) || usage == 0x85 || (usage >= 0x87 && usage <= 0x8B) ||
           usage == 0x90 || usage == 0x91 || (usage >= 0xE0 && usage <= 0xE7);
}

void MacroRecorder::start(TKeyRecord& record) {
    record = TKeyRecord{};
    recording_ = true;
    events_ = 0;
    held_.reset();
    previousMs_.reset();
}

bool MacroRecorder::take(const KeyStroke& stroke, TKeyRecord& record) {
    // A key outside the set would leave an empty position in the middle of the macro.
    if (!recording_ || !recordable(stroke.usage) || stroke.autoRepeat) return false;
    if (events_ >= TKeyRecord::EventCount) return false;
    if (stroke.release) {
        if (!held_.test(stroke.usage)) return false;
        held_.reset(stroke.usage);
    } else {
        // A press of a key already down is a repeat the platform did not mark as one.
        if (held_.test(stroke.usage) || held_.count() >= MostKeysHeld) return false;
        held_.set(stroke.usage);
    }
    append(stroke, record);
    return true;
}

void MacroRecorder::append(const KeyStroke& stroke, TKeyRecord& record) {
    if (events_ > 0 && previousMs_) {
        const std::size_t before = events_ - 1;
        MacroEvent previous = MacroRecord::event(record, before);
        previous.flags |= DelayCode::fromElapsed(*previousMs_, stroke.timeMs);
        MacroRecord::setEvent(record, before, previous);
    }
    previousMs_ = stroke.timeMs;
    const std::uint8_t flags = stroke.release ? MacroEvent::ReleaseFlag : std::uint8_t{0};
    MacroRecord::setEvent(record, events_, {stroke.usage, flags});
    ++events_;
}

}  // namespace stormcrest::core
