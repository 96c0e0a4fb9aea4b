#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace testsupport {

// A named pipe that tells whether anything opened it to read. Whoever does is let go at once
// (its read ends empty), so a program that would hang on it is seen instead of blocking the test.
class WatchedPipe {
  public:
    explicit WatchedPipe(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        watcher_ = std::thread([this] { watch(); });
    }
    ~WatchedPipe() {
        stopping_ = true;
        watcher_.join();
    }
    WatchedPipe(const WatchedPipe&) = delete;
    WatchedPipe& operator=(const WatchedPipe&) = delete;

    bool made() const { return made_; }
    const std::filesystem::path& path() const { return path_; }
    // True once a reader opened the pipe; set before that reader can go on.
    bool opened() const { return opened_; }

  private:
    // A writer's open without waiting succeeds only while a reader has the pipe open.
    void watch() {
        while (!stopping_) {
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                opened_ = true;
                ::close(writer);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    std::filesystem::path path_;
    bool made_ = false;
    std::atomic<bool> opened_{false};
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace testsupport
