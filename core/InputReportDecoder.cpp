/*
 * Splits one input report into the optional parts of a DecodedInputReport. A reply on the read
 * collection becomes a status reply or a read reply, depending on its address. An event report
 * with a non-zero launch code byte gives a key event from any collection, and on the notice
 * collection it can also flag a status change.
 */
#include "core/InputReportDecoder.h"

#include <algorithm>

#include "core/MemoryMap.h"

namespace stormcrest::core {

DecodedInputReport InputReportDecoder::decode(
    std::uint16_t productId, HidCollection source,
    const std::array<std::uint8_t, ReportLength>& bytes) const {
    DecodedInputReport result;
    // Reports from any other product return with every part empty.
    if (productId != productId_) return result;

    if (source == ReadCollection && bytes[0] == ReplyInputReportId) {
        // The address is little-endian in bytes 1 and 2; for example, bytes 0x34 and 0x12 give
        // 0x1234.
        const auto address = static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8));
        if (address == MemoryMap::StatusQueryAddress) {
            result.statusReply =
                StatusReply{bytes[FanByte] == FanRunning, bytes[ActiveProfileByte]};
        } else {
            ReadReply reply;
            reply.address = address;
            // Takes exactly reply.data.size() bytes, starting at FirstDataByte.
            std::copy_n(bytes.begin() + FirstDataByte, reply.data.size(), reply.data.begin());
            result.readReply = reply;
        }
    }
    const bool event = bytes[0] == EventInputReportId;
    if (event && bytes[LaunchCodeByte] != 0) result.keyEvent = KeyEvent{bytes[LaunchCodeByte]};
    if (source == NoticeCollection && event && bytes[NoticeMarkerByte] == StatusChangedMarker) {
        result.statusChanged = true;
    }
    return result;
}

}  // namespace stormcrest::core
