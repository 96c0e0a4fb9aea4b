#include "core/ReplyCollector.h"

#include <algorithm>

namespace stormcrest::core {

void ReplyCollector::start(std::size_t first, std::size_t end) {
    first_ = first;
    end_ = end;
    offset_ = first;
    recordStart_ = first;
    length_ = 0;
    buffer_.fill(0);
}

void ReplyCollector::collect(const Data& data, KeyboardModel& model) {
    if (offset_ % MemoryMap::ProfileAreaSize == 0 && offset_ < MemoryMap::KeyAreaSize) {
        profile_ = offset_ / MemoryMap::ProfileAreaSize;
        slot_ = 0;
        length_ = 0;
    }
    offset_ += data.size();
    std::copy(data.begin(), data.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
    length_ += data.size();
    if (offset_ - recordStart_ >= TKeyRecord::Size) storeRecord(model);
}

void ReplyCollector::storeRecord(KeyboardModel& model) {
    // The four bytes past the record are dropped and read again as the next record's start.
    const std::size_t surplus = offset_ - recordStart_ - TKeyRecord::Size;
    offset_ -= surplus;
    auto& record = model.slot({profile_, slot_}).keyRecord.bytes;
    std::copy_n(buffer_.begin(), TKeyRecord::Size, record.begin());
    // The keyboard's key goes with the path in the launch-path file, not with a path chosen since.
    model.chosenLaunchPaths.forget({profile_, slot_});
    buffer_.fill(0);
    recordStart_ = offset_;
    length_ = 0;
    ++slot_;
}

}  // namespace stormcrest::core
