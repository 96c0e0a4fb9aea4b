#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace testsupport {

// A message bus daemon of our own, so no test touches the machine's buses. Throws when
// dbus-daemon cannot be found or started.
class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }

  private:
    TempFolder folder_;
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};

}  // namespace testsupport
