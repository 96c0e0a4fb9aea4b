#include "stormemu/DeviceModel.h"

#include <algorithm>
#include <string>

#include "core/KeyCodeTable.h"
#include "core/MemoryMap.h"
#include "core/ReportIds.h"
#include "core/TLightSettings.h"

namespace stormemu {
namespace {

namespace core = stormcrest::core;
namespace map = stormcrest::core::MemoryMap;

std::uint16_t lightingBase(int profile) {
    return map::lightingAddress(static_cast<std::size_t>(profile - 1));
}

bool validProfile(int profile) {
    return profile >= 1 && profile <= DeviceModel::ProfileCount;
}

Report eventReport(std::uint8_t code) {
    Report report(core::ReportLength, 0);
    report[0] = core::EventInputReportId;
    report[core::LaunchCodeByte] = code;
    return report;
}

// A reply names the address it answers, the status query's included.
Report replyTo(std::uint16_t address) {
    Report reply(core::ReportLength, 0);
    reply[0] = core::ReplyInputReportId;
    reply[1] = static_cast<std::uint8_t>(address & 0xFF);
    reply[2] = static_cast<std::uint8_t>(address >> 8);
    return reply;
}

}  // namespace

DeviceModel::DeviceModel(DeviceFaults faults) : faults_(faults), memory_(freshMemory()) {
    showStoredLighting(activeProfile_);
}

DeviceModel::Memory DeviceModel::freshMemory() {
    Memory memory(MemorySize, 0);
    std::fill_n(memory.begin() + map::BindingsStart, map::BindingCount, core::KeyCodeTable::NoKey);
    for (int profile = 1; profile <= ProfileCount; ++profile) {
        const std::array<std::uint8_t, core::LightBytesPerProfile> red{255, 0, 0, 1, 3};
        std::copy(red.begin(), red.end(), memory.begin() + lightingBase(profile));
    }
    return memory;
}

bool DeviceModel::loadMemory(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != MemorySize) return false;
    memory_.assign(bytes.begin(), bytes.end());
    showStoredLighting(light_.previewProfile != 0 ? light_.previewProfile : activeProfile_);
    return true;
}

Outcome DeviceModel::setFeature(std::span<const std::uint8_t> report) {
    if (!plugged_) return Outcome::refused("device is unplugged");
    Outcome outcome;
    if (report.empty()) {
        outcome = Outcome::refused("empty report");
    } else if (report[0] != core::WriteFeatureReportId && report[0] != core::ReadFeatureReportId) {
        outcome = Outcome::refused("unknown feature report id " + std::to_string(report[0]));
    } else if (report.size() != core::ReportLength) {
        outcome = Outcome::refused("feature report of " + std::to_string(report.size()) +
                                   " bytes, expected " + std::to_string(core::ReportLength));
    } else {
        const auto address = static_cast<std::uint16_t>(report[1] | (report[2] << 8));
        const auto data = report.subspan<core::FirstDataByte, map::WriteLength>();
        outcome = report[0] == core::WriteFeatureReportId ? write(address, data) : read(address);
        if (outcome.ok) lastFeature_[report[0]].assign(report.begin(), report.end());
    }
    countForUnplug();
    return outcome;
}

Outcome DeviceModel::getFeature(std::uint8_t reportId) const {
    if (!plugged_) return Outcome::refused("device is unplugged");
    Report report = lastFeature_[reportId];
    if (report.empty()) {
        report.assign(core::ReportLength, 0);
        report[0] = reportId;
    }
    return {true, {}, {report}};
}

Outcome DeviceModel::write(std::uint16_t address, Data data) {
    if (address >= map::SetLevelCommand && address <= map::PreviewControlCommand) {
        return liveCommand(address, data);
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        memory_[static_cast<std::uint16_t>(address + i)] = data[i];  // wraps at 0xFFFF
    }
    ++memoryRevision_;
    return {};
}

Outcome DeviceModel::liveCommand(std::uint16_t address, Data data) {
    switch (address) {
        case map::SetLevelCommand:
            if (data[0] > core::TLightSettings::MaxLevel) {
                return Outcome::refused("backlight level out of 0..3");
            }
            light_.level = data[0];
            return {};
        case map::SetLogoCommand:
            if (data[0] > 1) return Outcome::refused("logo light must be 0 or 1");
            light_.logo = data[0];
            return {};
        case map::ShowColourCommand:
            light_.red = data[0];
            light_.green = data[1];
            light_.blue = data[2];
            return {};
        default:
            return preview(data);
    }
}

Outcome DeviceModel::preview(Data data) {
    if (data[0] == 0 && validProfile(data[1])) {
        showStoredLighting(data[1]);
        light_.previewProfile = data[1];
        return {};
    }
    if (data[0] == 1) {
        showStoredLighting(activeProfile_);
        light_.previewProfile = 0;
        return {};
    }
    return Outcome::refused("preview control needs 0 and a profile 1..5, or 1");
}

Outcome DeviceModel::read(std::uint16_t address) {
    Report reply;
    if (address == map::StatusQueryAddress) {
        reply = statusReply();
    } else {
        reply = replyTo(address);
        for (std::size_t i = 0; i < map::WriteLength; ++i) {
            reply[core::FirstDataByte + i] = memory_[static_cast<std::uint16_t>(address + i)];
        }
    }
    ++readReplies_;
    const std::uint32_t every = faults_.dropEveryNthReadReply;
    if (every != 0 && readReplies_ % every == 0) return {};
    return {true, {}, {std::move(reply)}};
}

Report DeviceModel::statusReply() const {
    Report reply = replyTo(map::StatusQueryAddress);
    reply[core::FanByte] = fanRunning_ ? core::FanRunning : 0;
    reply[core::ActiveProfileByte] = static_cast<std::uint8_t>(activeProfile_);
    return reply;
}

Outcome DeviceModel::pressLaunch(std::uint8_t code) {
    if (!plugged_) return Outcome::refused("device is unplugged");
    if (code < FirstLaunchCode || code > LastLaunchCode) {
        return Outcome::refused("launch code out of 0x98..0xDD");
    }
    return {true, {}, {eventReport(code), eventReport(0)}};
}

Outcome DeviceModel::pressMedia(MediaKey key) {
    if (!plugged_) return Outcome::refused("device is unplugged");
    const Report press{core::MediaInputReportId, static_cast<std::uint8_t>(key)};
    const Report release{core::MediaInputReportId, 0};
    return {true, {}, {press, release}};
}

Outcome DeviceModel::setActiveProfile(int profile) {
    if (!validProfile(profile)) return Outcome::refused("profile out of 1..5");
    if (profile == activeProfile_) return {};
    activeProfile_ = profile;
    if (light_.previewProfile == 0) showStoredLighting(profile);
    return statusChanged();
}

Outcome DeviceModel::setFan(bool running) {
    if (running == fanRunning_) return {};
    fanRunning_ = running;
    return statusChanged();
}

Outcome DeviceModel::statusChanged() const {
    if (!plugged_) return {};  // an unplugged keyboard sends nothing
    Report notice(core::ReportLength, 0);
    notice[0] = core::EventInputReportId;
    notice[core::NoticeMarkerByte] = core::StatusChangedMarker;
    return {true, {}, {std::move(notice)}};
}

void DeviceModel::showStoredLighting(int profile) {
    const auto* stored = memory_.data() + lightingBase(profile);
    light_.red = stored[0];
    light_.green = stored[1];
    light_.blue = stored[2];
    light_.logo = stored[3];
    light_.level = stored[4];
}

void DeviceModel::countForUnplug() {
    if (faults_.unplugAfterFeatureReports == 0) return;
    if (++featureReports_ == faults_.unplugAfterFeatureReports) unplug();
}

}  // namespace stormemu
