#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "device/HidPort.h"

namespace hidlink {

// A reader thread on one open collection. Each report reaches the target on the target's own
// thread, and the reader waits until it was handled, so the buffer stays valid meanwhile.
// Stopping never waits for the thread: it notices its stop flag within 100 ms.
class InputReader {
  public:
    using Deliver = void (*)(QObject* target, std::size_t tableIndex, const std::uint8_t* buffer);

    // Reports whose identifier is not among reportIds belong to another collection of the same
    // device and are skipped (an empty list or identifier 0 takes every report).
    static void start(std::shared_ptr<device::HidPort> port, std::vector<std::uint8_t> reportIds,
                      std::size_t tableIndex, QObject* target, Deliver deliver,
                      std::shared_ptr<std::atomic<bool>> stop);
};

}  // namespace hidlink
