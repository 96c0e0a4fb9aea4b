#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <memory>
#include <string>
#include <vector>

#include "core/HidCollection.h"
#include "device/HidBus.h"
#include "device/TopLevelCollection.h"

namespace rawtap {

// Watches every device that has a watched collection, on the client's thread, and sends each of
// their reports to the client window. Devices are looked for again after every hot-plug event.
class RawInputWatcher : public QObject {
  public:
    // Rawtap's own collections: the vendor's replies and the keyboard's notices.
    static const std::vector<stormcrest::core::HidCollection> RawtapCollections;

    RawInputWatcher(std::unique_ptr<device::HidBus> bus, QObject* client,
                    std::vector<stormcrest::core::HidCollection> watched = RawtapCollections);
    ~RawInputWatcher() override;

    void setClient(QObject* client);
    bool isWatched(const device::TopLevelCollection& collection) const;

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

    const std::vector<stormcrest::core::HidCollection> watched_;
    std::unique_ptr<device::HidBus> bus_;
    QPointer<QObject> client_;
    std::vector<std::unique_ptr<WatchedDevice>> devices_;
};

}  // namespace rawtap
