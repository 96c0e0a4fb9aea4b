#pragma once

#include <sys/types.h>

#include <cstddef>

namespace platform {

// The system calls whose order makes a replacement safe: the bytes written, the temporary file
// synced, renamed over the target, the folder synced. Each makes the call itself; a test
// overrides them to see the order.
class AtomicFileCalls {
  public:
    virtual ~AtomicFileCalls() = default;

    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int rename(const char* from, const char* to);
};

}  // namespace platform
