/*
 * Opens the lock file with mode 0600, creating it when missing, and takes a non-blocking exclusive
 * flock on it. The descriptor is kept open for as long as the object lives, and the destructor's
 * close releases the lock.
 */
#include "platform/posix/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

namespace platform {

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

InstanceLock::Outcome InstanceLock::take(const std::filesystem::path& file) {
    // A second take on a held lock reports Taken without opening the file again.
    if (descriptor_ >= 0) return Outcome::Taken;
    const int descriptor = ::open(
        file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        problem_ = file.string() + " cannot be opened: " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        // EWOULDBLOCK means another open holds the lock. This outcome sets no problem text.
        if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
        problem_ = file.string() + " cannot be locked: " + std::strerror(error);
        return Outcome::Failed;
    }
    descriptor_ = descriptor;
    return Outcome::Taken;
}

}  // namespace platform
