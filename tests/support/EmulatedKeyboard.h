#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/CommandSink.h"
#include "shared/BuildSettings.h"
#include "stormemu/DeviceModel.h"

// The emulator's device model standing in for the keyboard: every command report reaches it when
// sent to the collection its report id belongs to, and the input reports it answers with wait in
// a queue until the test delivers them.
class EmulatedKeyboard : public stormcrest::core::CommandSink {
  public:
    struct Sent {
        stormcrest::core::HidCollection collection;
        stormcrest::core::CommandReport report;
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    struct Input {
        std::uint16_t productId = shared::KeyboardProductId;
        stormcrest::core::HidCollection source;
        std::array<std::uint8_t, 8> bytes{};
    };

    void send(stormcrest::core::HidCollection collection,
              const stormcrest::core::CommandReport& report) override {
        sent.push_back({collection, report});
        if (!reachesDevice(collection, report)) return;
        queue(device.setFeature(report.bytes).inputs);
    }

    void queue(const std::vector<stormemu::Report>& reports) {
        for (const stormemu::Report& report : reports) pending.push_back(inputOf(report));
    }
    // A report as a program's input watch hands it on.
    static Input inputOf(const stormemu::Report& report) {
        Input input;
        input.source = sourceOf(report.at(0));
        std::copy_n(report.begin(), std::min(report.size(), input.bytes.size()),
                    input.bytes.begin());
        return input;
    }

    // Addresses of the reads sent, in order.
    std::vector<std::uint16_t> readAddresses() const {
        std::vector<std::uint16_t> addresses;
        for (const Sent& s : sent) {
            if (s.report.command() == stormcrest::core::CommandReport::ReadCommand) {
                addresses.push_back(s.report.address());
            }
        }
        return addresses;
    }
    std::vector<Sent> writes() const {
        std::vector<Sent> result;
        for (const Sent& s : sent) {
            if (s.report.command() == stormcrest::core::CommandReport::WriteCommand) {
                result.push_back(s);
            }
        }
        return result;
    }

    stormemu::DeviceModel device;
    std::vector<Sent> sent;
    std::deque<Input> pending;

  private:
    static bool reachesDevice(stormcrest::core::HidCollection collection,
                              const stormcrest::core::CommandReport& report) {
        using stormcrest::core::CommandReport;
        if (report.command() == CommandReport::WriteCommand) {
            return collection == stormcrest::core::WriteCollection;
        }
        return collection == stormcrest::core::ReadCollection;
    }
    static stormcrest::core::HidCollection sourceOf(std::uint8_t reportId) {
        if (reportId == 4) return stormcrest::core::ReadCollection;
        if (reportId == 2) return stormcrest::core::NoticeCollection;
        return stormcrest::core::ConsumerCollection;
    }
};
