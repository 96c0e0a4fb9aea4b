#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/KeyboardModel.h"
#include "core/MemoryMap.h"
#include "stormemu/DeviceFaults.h"
#include "stormemu/LightState.h"
#include "stormemu/MediaKey.h"
#include "stormemu/Outcome.h"

namespace stormemu {

// The keyboard as its protocol describes it: 64 KiB of memory, live lighting, fan, active profile
// and the plug. Takes feature reports and commands, returns the input reports to send; no I/O.
class DeviceModel {
  public:
    static constexpr std::size_t MemorySize = stormcrest::core::MemoryMap::AddressSpaceSize;
    static constexpr int ProfileCount = static_cast<int>(stormcrest::core::ProfileCount);
    static constexpr std::uint8_t FirstLaunchCode =
        static_cast<std::uint8_t>(stormcrest::core::KeyboardModel::FirstLaunchCode);
    static constexpr std::uint8_t LastLaunchCode =
        static_cast<std::uint8_t>(FirstLaunchCode + stormcrest::core::TotalSlotCount - 1);
    using Memory = std::vector<std::uint8_t>;

    explicit DeviceModel(DeviceFaults faults = {});

    // All zero but the bindings (0xFF, unbound) and each profile's lighting (255, 0, 0, 1, 3).
    static Memory freshMemory();
    // False, and nothing changed, unless the bytes are exactly MemorySize long.
    bool loadMemory(std::span<const std::uint8_t> bytes);
    const Memory& memory() const { return memory_; }
    // Grows with every write that reaches memory, so savers know when to save.
    std::uint64_t memoryRevision() const { return memoryRevision_; }

    Outcome setFeature(std::span<const std::uint8_t> report);
    // The last accepted feature report of that id, or the id and zeros.
    Outcome getFeature(std::uint8_t reportId) const;

    Outcome pressLaunch(std::uint8_t code);
    Outcome pressMedia(MediaKey key);
    Outcome setActiveProfile(int profile);
    Outcome setFan(bool running);
    void unplug() { plugged_ = false; }
    void plug() { plugged_ = true; }

    bool plugged() const { return plugged_; }
    bool fanRunning() const { return fanRunning_; }
    int activeProfile() const { return activeProfile_; }
    const LightState& light() const { return light_; }

  private:
    using Data = std::span<const std::uint8_t, stormcrest::core::MemoryMap::WriteLength>;

    Outcome write(std::uint16_t address, Data data);
    Outcome liveCommand(std::uint16_t address, Data data);
    Outcome preview(Data data);
    Outcome read(std::uint16_t address);
    Report statusReply() const;
    void showStoredLighting(int profile);
    void countForUnplug();
    Outcome statusChanged() const;

    DeviceFaults faults_;
    Memory memory_;
    std::uint64_t memoryRevision_ = 0;
    std::array<Report, 256> lastFeature_{};
    LightState light_;
    int activeProfile_ = 1;
    bool fanRunning_ = false;
    bool plugged_ = true;
    std::uint32_t readReplies_ = 0;
    std::uint32_t featureReports_ = 0;
};

}  // namespace stormemu
