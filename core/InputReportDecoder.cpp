#include "core/InputReportDecoder.h"

#include <algorithm>

namespace stormcrest::core {
namespace {

constexpr std::uint8_t ReplyReport = 4;
constexpr std::uint8_t EventReport = 2;
constexpr std::uint8_t StatusChangedMarker = 4;
constexpr std::uint8_t FanRunning = 1;

}  // namespace

DecodedInputReport InputReportDecoder::decode(std::uint16_t productId, HidCollection source,
                                              const std::array<std::uint8_t, 8>& bytes) const {
    DecodedInputReport result;
    if (productId != productId_) return result;

    if (source == ReadCollection && bytes[0] == ReplyReport) {
        if (bytes[1] == 0xFF && bytes[2] == 0xFF) {
            result.statusReply = StatusReply{bytes[3] == FanRunning, bytes[5]};
        } else {
            ReadReply reply;
            reply.address = static_cast<std::uint16_t>(bytes[1] | (bytes[2] << 8));
            std::copy(bytes.begin() + 3, bytes.end(), reply.data.begin());
            result.readReply = reply;
        }
    }
    if (bytes[0] == EventReport && bytes[3] != 0) result.keyEvent = KeyEvent{bytes[3]};
    if (source == NoticeCollection && bytes[0] == EventReport && bytes[2] == StatusChangedMarker) {
        result.statusChanged = true;
    }
    return result;
}

}  // namespace stormcrest::core
