#pragma once

#include <chrono>
#include <string>

namespace stormctl {

// The end of a command's --timeout, counted from the command's start: every wait of the command,
// for the keyboard as for its replies, ends there at the latest.
class CommandDeadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit CommandDeadline(std::chrono::seconds length, Clock::time_point start = Clock::now())
        : length_(length), end_(start + length) {}

    Clock::time_point end() const { return end_; }
    bool passed() const { return Clock::now() >= end_; }
    std::string fault() const {
        return "timed out: not done within --timeout " + std::to_string(length_.count()) + " s";
    }

  private:
    std::chrono::seconds length_;
    Clock::time_point end_;
};

}  // namespace stormctl
