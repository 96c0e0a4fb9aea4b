#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "device/HidBus.h"
#include "hidlink/DeviceTable.h"

namespace hidlink {

// The library's state, one per process, touched only on the client's thread: the client window,
// the device table, the hot-plug watch and the readers.
class HidlinkDriver {
  public:
    static HidlinkDriver& instance();
    ~HidlinkDriver();

    std::int32_t initDriver(QObject* client, std::uint32_t clientMessage, std::uint32_t usagePage,
                            std::uint32_t usage);
    std::int32_t setKbdFeatures(std::uint32_t usagePage, std::uint32_t usage,
                                const std::uint8_t* report);
    std::int32_t removeDevice();
    std::int32_t readDevice(std::uint32_t usagePage, std::uint32_t usage);
    std::int32_t deviceArrival();
    std::int32_t getKbdFeatures(std::uint32_t vendorId, std::uint32_t productId,
                                std::uint32_t usagePage, std::uint32_t usage, std::uint8_t* buffer);
    static constexpr int ManufacturerString = -1;
    std::int32_t getString(std::uint32_t vendorId, std::uint32_t productId, std::uint32_t usagePage,
                           std::uint32_t usage, int stringIndex, std::uint8_t* buffer,
                           std::int32_t length);

    // For tests: the table of the last enumeration.
    const DeviceTable& table() const { return table_; }

  private:
    struct ReaderSlot {
        std::shared_ptr<std::atomic<bool>> stop;
    };

    HidlinkDriver() = default;
    void ensureBus();
    void watchHotplug();
    void handleHotplug();
    void stopReader(std::size_t index);
    void stopAll();
    bool startReader(std::size_t index);
    // Sends or reads a feature report on an entry, opening it for the call when it is closed.
    template <typename Operation>
    bool withPort(HidDeviceEntry& entry, Operation operation);
    static void forwardReport(QObject* notificationWindow, std::size_t tableIndex,
                              const std::uint8_t* buffer);

    std::unique_ptr<device::HidBus> bus_;
    QPointer<QObject> client_;
    std::uint32_t clientMessage_ = 1280;
    std::uint32_t usagePage_ = 0;
    std::uint32_t usage_ = 0;
    DeviceTable table_;
    std::vector<ReaderSlot> readers_;
    QObject* notificationWindow_ = nullptr;  // lives until the process ends
    QSocketNotifier* hotplugNotifier_ = nullptr;
};

}  // namespace hidlink
