#include "PrivateBus.h"

#include <signal.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/posix/DetachedSpawner.h"

namespace platformqt::test {

PrivateBus::PrivateBus() {
    const auto daemon = platform::DetachedSpawner::resolve("dbus-daemon");
    if (!daemon)
        throw std::runtime_error(
            "dbus-daemon is not on PATH (scripts/install-deps.sh installs it)");
    daemon_ = std::make_unique<testsupport::ChildProcess>(
        *daemon, std::vector<std::string>{"--session", "--nofork", "--print-address"},
        folder_.path());
    // The daemon prints its address once it listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string out = daemon_->standardOutput();
    while (out.find('\n') == std::string::npos) {
        if (!daemon_->running() || std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("dbus-daemon did not start: " + daemon_->standardError());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        out = daemon_->standardOutput();
    }
    address_ = QString::fromStdString(out.substr(0, out.find('\n')));
}

PrivateBus::~PrivateBus() {
    daemon_->stop(SIGTERM);
}

}  // namespace platformqt::test
