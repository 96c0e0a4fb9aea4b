/*
 * Starts a session dbus-daemon as a child, with its output kept in a private temporary folder, and
 * keeps the address it prints. The destructor ends the daemon with SIGTERM.
 */
#include "PrivateBus.h"

#include <signal.h>

#include <chrono>
#include <stdexcept>

#include "platform/posix/DetachedSpawner.h"

namespace testsupport {

PrivateBus::PrivateBus() {
    const auto daemon = platform::DetachedSpawner::resolve("dbus-daemon");
    if (!daemon)
        throw std::runtime_error(
            "dbus-daemon is not on PATH (scripts/install-deps.sh installs it)");
    daemon_ = std::make_unique<ChildProcess>(
        *daemon, std::vector<std::string>{"--session", "--nofork", "--print-address"},
        folder_.path());
    // The daemon prints its address once it listens.
    const auto address = daemon_->firstOutputLine(std::chrono::seconds(20));
    // No line means the daemon timed out or exited first; its standard error tells why.
    if (!address)
        throw std::runtime_error("dbus-daemon did not start: " + daemon_->standardError());
    address_ = *address;
}

PrivateBus::~PrivateBus() {
    daemon_->stop(SIGTERM);
}

}  // namespace testsupport
