#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

#include "device/HidBus.h"
#include "device/TopLevelCollection.h"

namespace rawtap {

// Watches every device that has a watched collection, on the client's thread, and sends each of
// their reports to the client window. Devices are looked for again after every hot-plug event.
class RawInputWatcher : public QObject {
  public:
    RawInputWatcher(std::unique_ptr<device::HidBus> bus, QObject* client);
    ~RawInputWatcher() override;

    void setClient(QObject* client);
    static bool isWatched(const device::TopLevelCollection& collection);

  private:
    struct WatchedDevice {
        device::HidDeviceInfo info;
        std::vector<device::TopLevelCollection> collections;
        std::unique_ptr<device::HidPort> port;
        QSocketNotifier* notifier = nullptr;
    };

    void scan();
    void watch(device::HidDeviceInfo info);
    void drain(const std::string& nodePath);
    void forget(const std::string& nodePath);
    WatchedDevice* find(const std::string& nodePath);
    void deliver(const WatchedDevice& device, const std::vector<std::uint8_t>& report);

    std::unique_ptr<device::HidBus> bus_;
    QPointer<QObject> client_;
    std::vector<std::unique_ptr<WatchedDevice>> devices_;
};

}  // namespace rawtap
