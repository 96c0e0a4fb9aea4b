#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProbeVerdict.h"
#include "device/HidDeviceInfo.h"
#include "device/TopLevelCollection.h"

namespace vmtest {

// Lists every hidraw node with its top-level collections, straight from the backend's
// HidrawBus, and checks the keyboard's node collection by collection.
class CollectionTableCheck {
  public:
    explicit CollectionTableCheck(ProbeVerdict& verdict) : verdict_(verdict) {}
    // The keyboard's node path, or nullopt when it is not listed.
    std::optional<std::string> run();

  private:
    void print(const device::HidDeviceInfo& device,
               const std::vector<device::TopLevelCollection>& collections) const;
    void checkKeyboard(const device::HidDeviceInfo& device,
                       const std::vector<device::TopLevelCollection>& collections);
    void checkCollection(const std::vector<device::TopLevelCollection>& collections,
                         std::size_t index);

    ProbeVerdict& verdict_;
};

}  // namespace vmtest
