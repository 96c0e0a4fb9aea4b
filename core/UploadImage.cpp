/*
 * Builds the key-area bytes an upload writes and hands them out five at a time, filling bytes past
 * the key area from carry.
 */
#include "core/UploadImage.h"

#include <algorithm>

namespace stormcrest::core {

void UploadImage::placeProfile(const KeyboardModel& model, std::size_t profile) {
    for (std::size_t s = 0; s < SlotCount; ++s) place(model, {profile, s});
    // The next profile's first record is placed because the profile's last write carries its first
    // byte.
    if (profile + 1 < ProfileCount) place(model, {profile + 1, 0});
}

void UploadImage::place(const KeyboardModel& model, SlotAddress at) {
    const auto& record = model.slot(at).keyRecord.bytes;
    // E.g. profile 1, slot 2 starts at ProfileAreaSize + 2*TKeyRecord::Size.
    const std::size_t start = MemoryMap::ProfileAreaSize * at.profile + TKeyRecord::Size * at.slot;
    std::copy(record.begin(), record.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(start));
}

CommandReport::Data UploadImage::bytesAt(std::size_t offset, const CarryBytes& carry) const {
    CommandReport::Data data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t at = offset + i;
        // Offsets beyond the key area repeat what was last read at KeyAreaStart+offset.
        data[i] = at < bytes_.size()
                      ? bytes_[at]
                      : carry.at(static_cast<std::uint16_t>(MemoryMap::KeyAreaStart + at));
    }
    return data;
}

}  // namespace stormcrest::core
