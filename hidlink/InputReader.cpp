#include "hidlink/InputReader.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <thread>

namespace hidlink {
namespace {

constexpr int WaitSliceMs = 100;
constexpr std::size_t BufferSize = 32;

bool owns(const std::vector<std::uint8_t>& reportIds, std::uint8_t reportId) {
    return reportIds.empty() || reportIds.front() == 0 ||
           std::find(reportIds.begin(), reportIds.end(), reportId) != reportIds.end();
}

void readLoop(std::shared_ptr<device::HidPort> port, std::vector<std::uint8_t> reportIds,
              std::size_t tableIndex, QPointer<QObject> target, InputReader::Deliver deliver,
              std::shared_ptr<std::atomic<bool>> stop) {
    std::array<std::uint8_t, BufferSize> buffer{};
    while (!stop->load()) {
        pollfd waiter{port->inputFd(), POLLIN, 0};
        if (waiter.fd < 0) return;
        if (::poll(&waiter, 1, WaitSliceMs) <= 0) continue;
        if (stop->load()) return;
        const auto report = port->readInputReport();
        if (!report) continue;
        if (report->empty()) return;  // the device went away
        if (!owns(reportIds, report->front())) continue;
        std::fill_n(buffer.begin(), 12, std::uint8_t{0});
        std::copy_n(report->begin(), std::min(report->size(), buffer.size()), buffer.begin());
        QObject* window = target.data();
        if (window == nullptr) return;
        QMetaObject::invokeMethod(
            window, [&] { deliver(window, tableIndex, buffer.data()); },
            Qt::BlockingQueuedConnection);
    }
}

}  // namespace

void InputReader::start(std::shared_ptr<device::HidPort> port, std::vector<std::uint8_t> reportIds,
                        std::size_t tableIndex, QObject* target, Deliver deliver,
                        std::shared_ptr<std::atomic<bool>> stop) {
    std::thread(readLoop, std::move(port), std::move(reportIds), tableIndex,
                QPointer<QObject>(target), deliver, std::move(stop))
        .detach();
}

}  // namespace hidlink
