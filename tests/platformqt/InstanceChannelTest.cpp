#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/InstanceChannel.h"
#include "platform/qt/WindowMessage.h"

namespace {

constexpr std::uint32_t Quit = 0x12;
constexpr std::uint32_t HidInput = 1301;

// A client window that keeps every message posted to it.
class MessageLog : public QObject {
  public:
    bool event(QEvent* event) override {
        const auto* message = platform::WindowMessage::from(event);
        if (message == nullptr) return QObject::event(event);
        numbers.push_back(message->number());
        return true;
    }
    std::vector<std::uint32_t> numbers;
};

// Each test gets its own runtime folder, as each login does.
class InstanceChannelTest : public testing::Test {
  protected:
    InstanceChannelTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "instance-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        if (previous != nullptr) previous_ = previous;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    }
    ~InstanceChannelTest() override {
        if (previous_) {
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(folder_);
    }
    static void pumpUntil(const std::function<bool()>& condition) {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};

}  // namespace

TEST_F(InstanceChannelTest, RunningInstanceIsFoundAndTakesOnlyTheAcceptedMessages) {
    MessageLog window;
    platform::InstanceChannel running("TZnForm3", "");
    ASSERT_TRUE(running.listen(&window, {Quit}));

    platform::InstanceChannel second("TZnForm3", "");
    EXPECT_TRUE(second.findRunning());
    EXPECT_FALSE(second.listen(&window, {Quit}));
    // A message whose parameters the receiver would take for pointers never reaches it.
    EXPECT_TRUE(second.post(HidInput, 0x1234, 0x5678));
    EXPECT_TRUE(second.post(Quit, 0, 0));
    pumpUntil([&] { return !window.numbers.empty(); });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(window.numbers, std::vector<std::uint32_t>{Quit});
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(folder_ / "stormcrest").permissions() & others, std::filesystem::perms::none);
}

TEST_F(InstanceChannelTest, ClassAndTitleNameTheInstance) {
    MessageLog window;
    platform::InstanceChannel running("TZnForm3", "");
    ASSERT_TRUE(running.listen(&window, {Quit}));
    EXPECT_FALSE(platform::InstanceChannel("TZnForm3", "Stormcrest").findRunning());
    EXPECT_FALSE(platform::InstanceChannel("TForm1", "").findRunning());
}

TEST_F(InstanceChannelTest, NothingRunsWhenTheLastInstanceIsGone) {
    MessageLog window;
    {
        platform::InstanceChannel running("TZnForm3", "");
        ASSERT_TRUE(running.listen(&window, {Quit}));
    }
    platform::InstanceChannel next("TZnForm3", "");
    EXPECT_FALSE(next.findRunning());
    EXPECT_FALSE(next.post(Quit, 0, 0));
    EXPECT_TRUE(next.listen(&window, {Quit}));
}

TEST_F(InstanceChannelTest, FolderOfAnotherUserSwitchesTheChannelOff) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder to another user";
    std::filesystem::create_directory(folder_ / "stormcrest");
    ASSERT_EQ(::chown((folder_ / "stormcrest").c_str(), 65534, 65534), 0);
    MessageLog window;
    platform::InstanceChannel channel("TZnForm3", "");
    EXPECT_FALSE(channel.listen(&window, {Quit}));
    EXPECT_FALSE(channel.findRunning());
}
