/*
 * Keeps the working copy of one key's macro in step with its rows and its selection. open() resets
 * all state from the slot, and a recording writes straight into the working copy through the
 * recorder. Moves and deletions build a candidate record, which replaces the working copy only if
 * it passes the press limit. In confirm(), edited_ and recorded_ together decide whether the key
 * gets the marked edits or the record as it was opened.
 */
#include "core/MacroEditor.h"

#include "core/DelayCode.h"
#include "core/FunctionCode.h"
#include "core/MacroRecord.h"
#include "core/RepeatMode.h"

namespace stormcrest::core {

int MacroEditor::open(const TKeySlot& slot) {
    const bool macro = slot.functionCode == static_cast<std::int32_t>(FunctionCode::Macro);
    opened_ = macro ? slot.keyRecord : TKeyRecord{};
    working_ = MacroRecord::compacted(opened_);
    selected_.reset();
    recorder_.stop();
    recorded_ = false;
    edited_ = false;
    return RepeatMode::choiceNamedBy(opened_.kind()).value_or(RepeatMode::OneTime);
}

std::size_t MacroEditor::rowCount() const {
    return recording() ? recorder_.events() : MacroRecord::eventCount(working_);
}

std::size_t MacroEditor::delayRowCount() const {
    const std::size_t rows = rowCount();
    // The newest recorded event has no pause yet, so 3 events give 2 delay rows. With 0 events the
    // count stays 0 rather than wrapping.
    return recording() && rows > 0 ? rows - 1 : rows;
}

MacroEvent MacroEditor::row(std::size_t index) const {
    return MacroRecord::event(working_, index);
}

bool MacroEditor::select(std::size_t row) {
    if (row >= rowCount()) {
        selected_.reset();
        return false;
    }
    selected_ = row;
    return true;
}

void MacroEditor::startRecording() {
    recorded_ = true;
    selected_.reset();
    // The recorder clears working_ itself, so a recording replaces the macro that was opened or
    // loaded.
    recorder_.start(working_);
}

bool MacroEditor::take(const KeyStroke& stroke) {
    // Every stroke goes to the recorder, which ignores it when no recording is going on.
    return recorder_.take(stroke, working_);
}

bool MacroEditor::stopRecording() {
    if (!recording()) return false;
    recorder_.stop();
    return true;
}

void MacroEditor::setDelay(double seconds) {
    // The edit is counted even when nothing is selected, so any attempt makes changed() true.
    edited_ = true;
    if (!selected_) return;
    MacroEvent event = row(*selected_);
    // Only the six delay bits are replaced; the release and last-event bits stay as they were.
    const auto kept = static_cast<std::uint8_t>(event.flags & ~MacroEvent::DelayMask);
    event.flags = static_cast<std::uint8_t>(kept | DelayCode::fromSeconds(seconds));
    MacroRecord::setEvent(working_, *selected_, event);
}

MacroEditor::Outcome MacroEditor::moveUp() {
    edited_ = true;
    if (!selected_ || *selected_ == 0) return Outcome::Nothing;
    return exchange(*selected_, *selected_ - 1);
}

MacroEditor::Outcome MacroEditor::moveDown() {
    edited_ = true;
    if (!selected_ || *selected_ + 1 >= rowCount()) return Outcome::Nothing;
    return exchange(*selected_, *selected_ + 1);
}

MacroEditor::Outcome MacroEditor::exchange(std::size_t row, std::size_t other) {
    // The swap is made on a copy first. A swap can join presses into a run longer than
    // MaxPressesInARow, for example when a release that split two runs of presses moves. In that
    // case working_ stays as it was.
    TKeyRecord result = working_;
    MacroRecord::setEvent(result, row, MacroRecord::event(working_, other));
    MacroRecord::setEvent(result, other, MacroRecord::event(working_, row));
    if (!MacroRecord::withinMakeLimit(result)) return Outcome::Refused;
    working_ = result;
    // The selection follows the moved event.
    selected_ = other;
    return Outcome::Done;
}

MacroEditor::Outcome MacroEditor::remove() {
    edited_ = true;
    if (!selected_) return Outcome::Nothing;
    TKeyRecord result = working_;
    // Every later position shifts down by one, and then the final position is cleared. Removing a
    // release can join two runs of presses past the limit, and such a removal is refused.
    for (std::size_t i = *selected_; i + 1 < TKeyRecord::EventCount; ++i)
        MacroRecord::setEvent(result, i, MacroRecord::event(working_, i + 1));
    MacroRecord::setEvent(result, TKeyRecord::EventCount - 1, {});
    if (!MacroRecord::withinMakeLimit(result)) return Outcome::Refused;
    working_ = result;
    selected_.reset();
    return Outcome::Done;
}

TKeyRecord MacroEditor::saved() const {
    return MacroRecord::committed(working_);
}

std::optional<int> MacroEditor::load(const TKeyRecord& record) {
    working_ = MacroRecord::compacted(record);
    selected_.reset();
    edited_ = true;
    return RepeatMode::choiceNamedBy(record.kind());
}

TKeyRecord MacroEditor::confirm(std::uint8_t kind) {
    TKeyRecord result{};
    // With no events the result is a default record that carries only the chosen kind. If nothing
    // changed, the key gets back exactly what it held when opened, not the packed copy.
    if (MacroRecord::eventCount(working_) > 0)
        result = changed() ? MacroRecord::committed(working_) : opened_;
    result.setKind(kind);
    recorded_ = false;
    edited_ = false;
    return result;
}

}  // namespace stormcrest::core
