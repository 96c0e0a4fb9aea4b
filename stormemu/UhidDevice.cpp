#include "stormemu/UhidDevice.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace stormemu {
namespace {

constexpr std::uint16_t UsbBus = 0x03;  // a virtual bus is missed by some hidraw listings

std::string utf8(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return out;
}

// The field is zeroed already; the copy leaves room for its terminating zero.
void copyText(std::uint8_t* field, std::size_t capacity, std::string_view text) {
    std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
}

}  // namespace

UhidDevice::UhidDevice(const std::filesystem::path& node) {
    fd_ = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        throw std::runtime_error("cannot open " + node.string() + ": " + std::strerror(errno) +
                                 " (is the uhid module loaded and the node writable?)");
    }
}

UhidDevice::~UhidDevice() {
    destroy();
    ::close(fd_);
}

void UhidDevice::create(const device::wire::DeviceDescription& description, std::string_view name) {
    if (created_) return;
    uhid_event event{};
    event.type = UHID_CREATE2;
    copyText(event.u.create2.name, sizeof event.u.create2.name, name);
    copyText(event.u.create2.phys, sizeof event.u.create2.phys, "stormemu");
    copyText(event.u.create2.uniq, sizeof event.u.create2.uniq, utf8(description.serialNumber));
    const std::size_t size =
        std::min(description.reportDescriptor.size(), std::size_t{HID_MAX_DESCRIPTOR_SIZE});
    std::memcpy(event.u.create2.rd_data, description.reportDescriptor.data(), size);
    event.u.create2.rd_size = static_cast<std::uint16_t>(size);
    event.u.create2.bus = UsbBus;
    event.u.create2.vendor = description.vendorId;
    event.u.create2.product = description.productId;
    event.u.create2.version = description.version;
    write(event);
    created_ = true;
}

void UhidDevice::destroy() {
    if (!created_) return;
    uhid_event event{};
    event.type = UHID_DESTROY;
    write(event);
    created_ = false;
}

std::optional<UhidRequest> UhidDevice::readRequest() {
    uhid_event event{};
    const ssize_t size = ::read(fd_, &event, sizeof event);
    if (size <= 0) return std::nullopt;  // short events are zero-extended, as the kernel asks
    if (event.type == UHID_SET_REPORT) {
        UhidRequest request{UhidRequest::Kind::SetReport,
                            event.u.set_report.id,
                            event.u.set_report.rnum,
                            event.u.set_report.rtype == UHID_FEATURE_REPORT,
                            {}};
        const std::size_t length = std::min<std::size_t>(event.u.set_report.size, UHID_DATA_MAX);
        request.data.assign(event.u.set_report.data, event.u.set_report.data + length);
        return request;
    }
    if (event.type == UHID_GET_REPORT) {
        return UhidRequest{UhidRequest::Kind::GetReport,
                           event.u.get_report.id,
                           event.u.get_report.rnum,
                           event.u.get_report.rtype == UHID_FEATURE_REPORT,
                           {}};
    }
    return std::nullopt;  // start, stop, open, close and output reports need no answer
}

void UhidDevice::replySetReport(std::uint32_t id, bool ok) {
    uhid_event event{};
    event.type = UHID_SET_REPORT_REPLY;
    event.u.set_report_reply.id = id;
    event.u.set_report_reply.err = ok ? 0 : EIO;
    write(event);
}

void UhidDevice::replyGetReport(std::uint32_t id, bool ok, std::span<const std::uint8_t> report) {
    uhid_event event{};
    event.type = UHID_GET_REPORT_REPLY;
    event.u.get_report_reply.id = id;
    event.u.get_report_reply.err = ok ? 0 : EIO;
    const std::size_t size = ok ? std::min<std::size_t>(report.size(), UHID_DATA_MAX) : 0;
    if (size > 0) std::memcpy(event.u.get_report_reply.data, report.data(), size);
    event.u.get_report_reply.size = static_cast<std::uint16_t>(size);
    write(event);
}

void UhidDevice::sendInput(std::span<const std::uint8_t> report) {
    if (!created_) return;
    uhid_event event{};
    event.type = UHID_INPUT2;
    const std::size_t size = std::min<std::size_t>(report.size(), UHID_DATA_MAX);
    std::memcpy(event.u.input2.data, report.data(), size);
    event.u.input2.size = static_cast<std::uint16_t>(size);
    write(event);
}

void UhidDevice::write(const uhid_event& event) {
    if (::write(fd_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) {
        std::cerr << "stormemu: uhid write failed: " << std::strerror(errno) << '\n';
    }
}

}  // namespace stormemu
