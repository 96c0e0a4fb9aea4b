#pragma once

#include <QObject>
#include <QPointer>
#include <span>
#include <string>
#include <vector>

#include "client/Keyboard.h"
#include "core/CommandSink.h"
#include "stormemu/DeviceModel.h"

namespace testsupport {

// The emulator's device model in this process, handed to a program as its keyboard. Commands
// reach the model as Hidlink hands them on; its presence, absence and input reports reach the
// client windows as Hidlink and Rawtap deliver them: window messages from the event loop, never
// inside a send, each input's records alive only while it is handled. Takes the same verbs as a
// running emulator.
class InProcessKeyboard : public client::Keyboard, public stormcrest::core::CommandSink {
  public:
    // client::Keyboard
    stormcrest::core::CommandSink& commands() override { return *this; }
    void startDriver(QObject& window) override;
    void startInputWatch(QObject& window) override;
    // stormcrest::core::CommandSink: reaches the model while the driver knows it plugged in.
    void send(stormcrest::core::HidCollection collection,
              const stormcrest::core::CommandReport& report) override;

    // Runs a running emulator's verb ("unplug", "plug", "press-launch 0xA8", "profile 3",
    // "fan on", ...) against the model; true when it was carried out.
    bool tell(const std::vector<std::string>& verb);
    // The feature reports that reached the model, as lowercase hex, in order.
    std::vector<std::string> featureReports() const { return featureReports_; }
    const stormemu::DeviceModel& device() const { return device_; }
    // The whole memory, as a keyboard that was written before; false unless 64 KiB.
    bool loadMemory(std::span<const std::uint8_t> bytes) { return device_.loadMemory(bytes); }
    // From now on it takes every report but answers no read.
    void stopAnswering() { answering_ = false; }

  private:
    // Each report reaches the watching window on a later turn of the event loop.
    void queueInputs(const std::vector<stormemu::Report>& reports);
    void deliver(const stormemu::Report& report);
    // Hidlink's message to its window when the keyboard came or went.
    void announce();
    // Present or absent, as last announced, once the event loop turns.
    void tellDriverWindow();

    stormemu::DeviceModel device_;
    std::vector<std::string> featureReports_;
    bool driverStarted_ = false;
    bool watching_ = false;
    bool answering_ = true;
    // What the driver last told its window: a keyboard it found absent receives nothing.
    bool announcedPlugged_ = false;
    // Windows go before the keyboard: a report for a window that has gone is dropped.
    QPointer<QObject> driverWindow_;
    QPointer<QObject> watchWindow_;
    // Owns the queued deliveries, which go with the keyboard.
    QObject deliveries_;
};

}  // namespace testsupport
