#pragma once

#include <chrono>
#include <thread>
#include <utility>

namespace testsupport {

// Checks the condition until it holds or the time is up, `pause` passing the time between two
// checks. True when the condition held.
template <typename Condition, typename Pause>
bool waitUntil(Condition&& condition, std::chrono::milliseconds timeout, Pause&& pause) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pause();
    }
    return true;
}

// The pause of a thread without an event loop, waiting for another process.
inline void sleepBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace testsupport
