#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "device/EmulatorWire.h"
#include "device/HidPort.h"
#include "device/SeqPacketSocket.h"

namespace device {

// An emulated keyboard opened like a device node. Feature reports travel on one connection and
// input reports on a second one, so a reader thread never takes a feature answer. Input reports
// come as the device sends them: without an identifier when its descriptor numbers none.
class EmulatorPort : public HidPort {
  public:
    // nullptr when no emulator answers there or its keyboard is unplugged.
    static std::unique_ptr<EmulatorPort> open(const std::filesystem::path& socketPath);
    // Asks the emulator what it is; nullopt when none answers or it is unplugged.
    static std::optional<wire::DeviceDescription> describe(SeqPacketSocket& socket);

    bool sendFeatureReport(std::span<const std::uint8_t> report) override;
    bool getFeatureReport(std::span<std::uint8_t> report) override;
    std::optional<std::u16string> manufacturer() override;
    std::optional<std::u16string> indexedString(int index) override;
    int inputFd() const override;
    std::optional<std::vector<std::uint8_t>> readInputReport() override;

  private:
    EmulatorPort(std::filesystem::path socketPath, SeqPacketSocket control,
                 wire::DeviceDescription device);
    // Waits for the answer to one request; anything else on the control connection is dropped.
    std::optional<wire::FeatureRequest> awaitAnswer(wire::PacketType type, std::uint32_t request);

    std::filesystem::path socketPath_;
    SeqPacketSocket control_;
    wire::DeviceDescription device_;
    bool numberedReports_ = true;
    mutable std::optional<SeqPacketSocket> input_;
    mutable bool inputLost_ = false;
    std::uint32_t nextRequest_ = 1;
};

}  // namespace device
