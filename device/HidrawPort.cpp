/*
 * Implements HidPort on an open hidraw descriptor. Feature reports go through ioctls that encode
 * the buffer length in the request number, and input reports come from non-blocking read().
 * Strings come from sysfs attributes of the parent USB device through HidrawSysfs. The report
 * descriptor is parsed once at open to learn whether input reports carry an identifier; when they
 * do not, readInputReport puts a 0 in front of each one. The port owns its descriptor and closes
 * it on destruction.
 */
#include "device/HidrawPort.h"

#include <asm/ioctl.h>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "device/HidrawDebugLog.h"
#include "device/HidrawSysfs.h"
#include "device/ReportDescriptorParser.h"

namespace device {
namespace {

// The ioctl number carries the length in _IOC_SIZEBITS bits; longer buffers cannot be named.
bool fitsIoctl(std::size_t length) {
    // An empty buffer is refused too, since no report can be carried in it.
    return length > 0 && length <= _IOC_SIZEMASK;
}

// Without a readable descriptor the reports are passed on as read.
bool numbersReports(const std::filesystem::path& hidDevice) {
    const auto descriptor = HidrawSysfs::reportDescriptor(hidDevice);
    // An absent or malformed descriptor makes numbersReports answer true, so reads are then
    // returned without an added byte.
    return !descriptor || ReportDescriptorParser::numbersReports(*descriptor);
}

// Maps a string index to its sysfs attribute name; nullptr makes indexedString answer nullopt.
const char* attributeOf(int index) {
    switch (index) {
        case HidrawPort::ManufacturerIndex:
            return "manufacturer";
        case HidrawPort::ProductIndex:
            return "product";
        case HidrawPort::SerialIndex:
            return "serial";
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<HidrawPort> HidrawPort::open(const std::filesystem::path& node,
                                             const std::filesystem::path& hidDevice) {
    const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        HidrawDebugLog::writeErrno("cannot open " + node.string(), error);
        return nullptr;
    }
    // Whether reports are numbered is decided here once and never re-read for this port.
    return std::make_unique<HidrawPort>(fd, hidDevice, numbersReports(hidDevice));
}

HidrawPort::HidrawPort(int fd, std::filesystem::path hidDevice, bool numberedReports)
    : fd_(fd), hidDevice_(std::move(hidDevice)), numberedReports_(numberedReports) {}

HidrawPort::~HidrawPort() {
    // The check covers a port constructed with fd -1.
    if (fd_ >= 0) ::close(fd_);
}

bool HidrawPort::sendFeatureReport(std::span<const std::uint8_t> report) {
    if (!fitsIoctl(report.size())) return false;
    // The kernel only reads the buffer for a set request, although the ioctl is _IOWR.
    auto* bytes = const_cast<std::uint8_t*>(report.data());
    return ::ioctl(fd_, HIDIOCSFEATURE(report.size()), bytes) >= 0;
}

bool HidrawPort::getFeatureReport(std::span<std::uint8_t> report) {
    if (!fitsIoctl(report.size())) return false;
    const int received = ::ioctl(fd_, HIDIOCGFEATURE(report.size()), report.data());
    if (received < 0) return false;
    // A shorter answer must not leave the caller's old bytes looking like part of it.
    const auto filled = std::min(report.size(), static_cast<std::size_t>(received));
    std::fill(report.begin() + static_cast<std::ptrdiff_t>(filled), report.end(), 0);
    return true;
}

std::optional<std::u16string> HidrawPort::manufacturer() {
    return indexedString(ManufacturerIndex);
}

std::optional<std::u16string> HidrawPort::indexedString(int index) {
    const char* attribute = attributeOf(index);
    if (attribute == nullptr) return std::nullopt;
    const auto usbDevice = HidrawSysfs::usbDeviceOf(hidDevice_);
    if (usbDevice.empty()) return std::nullopt;
    return HidrawSysfs::textAttribute(usbDevice / attribute);
}

std::optional<std::vector<std::uint8_t>> HidrawPort::readInputReport() {
    // One byte more than MaxInputReport leaves room for the added identifier in front of a full
    // 64-byte report.
    std::array<std::uint8_t, MaxInputReport + 1> buffer{};
    const std::size_t idBytes = numberedReports_ ? 0 : 1;  // buffer[0] stays 0 for the id
    const ssize_t length = ::read(fd_, buffer.data() + idBytes, MaxInputReport);
    if (length > 0) {
        // Example: an unnumbered device that reads 8 bytes yields 9 bytes, starting with 0.
        const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(idBytes) + length;
        return std::vector<std::uint8_t>(buffer.begin(), end);
    }
    // Nothing waiting, or a read cut short by a signal: the caller polls and tries again.
    if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return std::nullopt;
    }
    if (length < 0) HidrawDebugLog::writeErrno("hidraw read ended", errno);
    // End of file (length 0) and any other error both mean the device is gone.
    return std::vector<std::uint8_t>{};
}

}  // namespace device
