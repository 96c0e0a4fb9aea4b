#pragma once

#include <QString>
#include <memory>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace platformqt::test {

using namespace testsupport;

// A message bus daemon of our own, so no test touches the machine's buses.
class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }

  private:
    testsupport::TempFolder folder_;
    std::unique_ptr<testsupport::ChildProcess> daemon_;
    QString address_;
};

}  // namespace platformqt::test
