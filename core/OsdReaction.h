#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/CommandSink.h"
#include "core/OsdSign.h"
#include "core/OsdView.h"
#include "core/TransferTime.h"

namespace stormcrest::core {

// The pop-up's answer to the keyboard's input reports: the status-changed notice asks for the
// status, the status reply shows the active profile and a media key shows itself, each for two
// seconds from the last one shown. Reports of other devices are dropped.
class OsdReaction {
  public:
    struct Device {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        friend bool operator==(const Device&, const Device&) = default;
    };

    static constexpr TransferTime ShowTime{2000};
    // The report is looked at through a buffer of this size: what goes past it is never read.
    static constexpr std::size_t BufferLength = 34;

    OsdReaction(Device keyboard, CommandSink& commands, OsdView& view)
        : keyboard_(keyboard), commands_(commands), view_(view) {}

    void inputReport(Device from, std::span<const std::uint8_t> report, TransferTime now);
    // When the pop-up is next due to go; none while nothing is shown.
    std::optional<TransferTime> nextTick() const { return hideAt_; }
    void advance(TransferTime now);

    static std::optional<OsdSign> profileSign(std::uint8_t profileByte);
    static std::optional<OsdSign> mediaSign(std::uint8_t keyBits);

  private:
    using Buffer = std::array<std::uint8_t, BufferLength>;

    static Buffer buffered(std::span<const std::uint8_t> report);
    static bool isStatusNotice(const Buffer& bytes);
    static bool isStatusReply(const Buffer& bytes);
    static bool isMediaKey(const Buffer& bytes);
    void showFor(OsdSign sign, TransferTime now);

    const Device keyboard_;
    CommandSink& commands_;
    OsdView& view_;
    std::optional<TransferTime> hideAt_;
};

}  // namespace stormcrest::core
