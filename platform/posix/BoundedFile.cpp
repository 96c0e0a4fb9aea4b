#include "platform/posix/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// Reads at most limit + 1 bytes, so a file that grew past its size since fstat still shows.
BoundedFile::Fault readUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[8192];
    for (;;) {
        const std::size_t room = limit + 1 - bytes.size();
        const ssize_t got = ::read(fd, chunk, room < sizeof chunk ? room : sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return BoundedFile::Fault::CannotRead;
        if (got == 0) return BoundedFile::Fault::None;
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > limit) return BoundedFile::Fault::TooLarge;
    }
}

}  // namespace

BoundedFile::Result BoundedFile::read(const std::filesystem::path& file, std::size_t limit) {
    // Non-blocking, so that opening a FIFO returns at once; the check below then refuses it.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return {{}, Fault::CannotOpen};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {{}, Fault::CannotRead};
    if (!S_ISREG(info.st_mode)) return {{}, Fault::NotRegular};
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return {{}, Fault::TooLarge};
    Result result;
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    result.fault = readUpTo(fd.get(), limit, result.bytes);
    if (!result.ok()) result.bytes.clear();
    return result;
}

std::string_view BoundedFile::describe(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "read";
        case Fault::CannotOpen:
            return "cannot read file";
        case Fault::NotRegular:
            return "not a regular file";
        case Fault::TooLarge:
            return "file too large for its format";
        case Fault::CannotRead:
            return "cannot read file";
    }
    return "cannot read file";
}

}  // namespace platform
