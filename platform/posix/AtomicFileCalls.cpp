#include "platform/posix/AtomicFileCalls.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

ssize_t AtomicFileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int AtomicFileCalls::fsync(int fd) {
    return ::fsync(fd);
}

int AtomicFileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

}  // namespace platform
