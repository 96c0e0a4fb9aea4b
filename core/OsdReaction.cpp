/*
 * Turns the keyboard's input reports into on-screen signs. A status notice hides the sign and asks
 * for the status, the status reply shows the active profile, and a media key report shows that
 * key. advance() hides the sign once its show time has passed.
 */
#include "core/OsdReaction.h"

#include <algorithm>

#include "core/CommandReport.h"
#include "core/HidCollection.h"
#include "core/ReportIds.h"

namespace stormcrest::core {

void OsdReaction::inputReport(Device from, std::span<const std::uint8_t> report, TransferTime now) {
    // Reports from any other device are ignored.
    if (from != keyboard_) return;
    // The report is copied into a fixed buffer, so a short report reads as zeros past its end. The
    // checks below can then index it without testing its size.
    const Buffer bytes = buffered(report);
    if (isStatusNotice(bytes)) {
        view_.hide();
        commands_.send(ReadCollection, CommandReport::statusQuery());
        return;
    }
    if (isStatusReply(bytes)) {
        // A profile byte from 1 to 5 maps to Profile1 through Profile5 in order; any other byte
        // shows nothing.
        if (const auto sign = profileSign(bytes[ActiveProfileByte])) showFor(*sign, now);
        return;
    }
    if (isMediaKey(bytes)) {
        if (const auto sign = mediaSign(bytes[1])) showFor(*sign, now);
    }
}

void OsdReaction::advance(TransferTime now) {
    // Nothing happens when no hide is pending or its time has not come. A now equal to hideAt_
    // does hide the sign.
    if (!hideAt_ || now < *hideAt_) return;
    hideAt_.reset();
    view_.hide();
}

std::optional<OsdSign> OsdReaction::profileSign(std::uint8_t profileByte) {
    if (profileByte < 1 || profileByte > 5) return std::nullopt;
    // This relies on the five profile signs following Profile1 in order; for example, byte 3 gives
    // Profile1 + 2.
    return static_cast<OsdSign>(static_cast<int>(OsdSign::Profile1) + profileByte - 1);
}

std::optional<OsdSign> OsdReaction::mediaSign(std::uint8_t keyBits) {
    switch (keyBits) {
        case 0x01:
            return OsdSign::PlayPause;
        case 0x02:
            return OsdSign::VolumeUp;
        case 0x04:
            return OsdSign::VolumeDown;
        case 0x08:
            return OsdSign::PreviousTrack;
        case 0x10:
            return OsdSign::NextTrack;
        case 0x20:
            return OsdSign::Stop;
        default:
            // Released keys and several keys at once.
            return std::nullopt;
    }
}

OsdReaction::Buffer OsdReaction::buffered(std::span<const std::uint8_t> report) {
    Buffer bytes{};
    std::copy_n(report.begin(), std::min(report.size(), bytes.size()), bytes.begin());
    return bytes;
}

bool OsdReaction::isStatusNotice(const Buffer& bytes) {
    return bytes[0] == EventInputReportId && bytes[1] == 0 &&
           bytes[NoticeMarkerByte] == StatusChangedMarker && bytes[3] == 0;
}

bool OsdReaction::isStatusReply(const Buffer& bytes) {
    return bytes[0] == ReplyInputReportId && bytes[1] == 0xFF && bytes[2] == 0xFF;
}

bool OsdReaction::isMediaKey(const Buffer& bytes) {
    return bytes[0] == MediaInputReportId;
}

void OsdReaction::showFor(OsdSign sign, TransferTime now) {
    // The sign is hidden first, so a new sign replaces any shown one and restarts its time.
    view_.hide();
    view_.show(sign);
    hideAt_ = now + ShowTime;
}

}  // namespace stormcrest::core
