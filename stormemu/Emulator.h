#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "device/EmulatorWire.h"
#include "stormemu/DeviceModel.h"
#include "stormemu/EmulatorOptions.h"
#include "stormemu/MemoryFile.h"
#include "stormemu/ReplyQueue.h"
#include "stormemu/ReportLog.h"
#include "stormemu/SocketServer.h"
#include "stormemu/UhidDevice.h"

namespace stormemu {

// One device model behind its attachments (socket, uhid), with the report log, the memory file
// and the reply delay around it. Single-threaded: one poll loop serves everything.
class Emulator {
  public:
    static constexpr std::u16string_view Manufacturer = u"Stormcrest";
    static constexpr std::u16string_view Product = u"Virtual Keyboard";
    // 0, as the kernel shows a device that is not on USB: both attachments then agree.
    static constexpr std::uint16_t Version = 0;

    // Throws std::runtime_error with a message for the user when it cannot start.
    explicit Emulator(EmulatorOptions options);

    // Serves until stopFd becomes readable, then saves memory.
    // False when the memory could not be saved at the end: what the keyboard was told is lost.
    bool run(int stopFd);
    const device::wire::DeviceDescription& description() const { return description_; }

  private:
    using Clock = ReplyQueue::Clock;

    void openAttachments();
    int pollTimeout(Clock::time_point now) const;
    void onPacket(ClientId client, std::span<const std::uint8_t> packet);
    void onSetFeature(ClientId client, std::span<const std::uint8_t> packet);
    void onGetFeature(ClientId client, std::span<const std::uint8_t> packet);
    void onControl(ClientId client, std::span<const std::uint8_t> packet);
    void drainUhid();
    void onUhidSetReport(const UhidRequest& request);
    void onUhidGetReport(const UhidRequest& request);
    void answer(std::function<void()> send);
    // An answer over the socket; held back, it counts against the client's bounds.
    void answerClient(ClientId client, device::wire::Packet packet);
    // The input reports a request made; held back, they count against the asker's bounds.
    void answerInputs(const std::vector<Report>& inputs, std::optional<ClientId> asker);
    void sendInputs(const std::vector<Report>& inputs);
    void announceAfterAnswers(bool wasPlugged);
    void announce(bool plugged);
    void saveMemory(bool now, Clock::time_point at);
    // Logs the light the keyboard shows when it is no longer what it was.
    void noteLight(const LightState& before);
    void ignore(std::string_view attachment, std::span<const std::uint8_t> bytes,
                std::string_view why);

    EmulatorOptions options_;
    DeviceModel model_;
    device::wire::DeviceDescription description_;
    ReportLog log_;
    std::optional<MemoryFile> memoryFile_;
    std::optional<Clock::time_point> unsavedSince_;
    std::unique_ptr<UhidDevice> uhid_;
    std::unique_ptr<SocketServer> socket_;
    ReplyQueue replies_;
    bool announcedPlugged_ = true;  // what the attachments were last told
};

}  // namespace stormemu
