// Feeds arbitrary bytes to the macro file reader and the macro checks.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/MacroFile.h"
#include "core/MacroRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stormcrest::core;
    const auto parsed = MacroFile::parse(std::span<const std::uint8_t>(data, size));
    if (!parsed.image) return 0;
    const auto written = MacroFile::serialize(*parsed.image);
    const auto reread = MacroFile::parse(written);
    if (!reread.image || *reread.image != *parsed.image) std::abort();

    MacroRecord::withinMakeLimit(parsed.image->record);
    TKeySlot slot;
    MacroRecord::commit(parsed.image->record, slot);
    const std::size_t count = MacroRecord::eventCount(slot.keyRecord);
    if (count > 0 && !MacroRecord::event(slot.keyRecord, count - 1).last()) std::abort();
    return 0;
}
