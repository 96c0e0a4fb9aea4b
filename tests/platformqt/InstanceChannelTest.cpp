#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EventLoopWait.h"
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
    testsupport::waitUntil([&] { return !window.numbers.empty(); }, std::chrono::seconds(3));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(window.numbers, std::vector<std::uint32_t>{Quit});
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(folder_ / "stormcrest").permissions() & others,
              std::filesystem::perms::none);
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

TEST_F(InstanceChannelTest, AnInstanceThatStoppedAnsweringIsNotFoundYetKeepsItsPlace) {
    MessageLog window;
    platform::InstanceChannel running("TZnForm3", "");
    ASSERT_TRUE(running.listen(&window, {Quit}));
    running.stopAnswering();
    platform::InstanceChannel next("TZnForm3", "");
    EXPECT_FALSE(next.findRunning());
    EXPECT_FALSE(next.post(Quit, 0, 0));
    EXPECT_FALSE(next.listen(&window, {Quit}));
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

TEST_F(InstanceChannelTest, LockLeftByADeadInstanceIsTakenWhateverItHolds) {
    std::filesystem::create_directory(folder_ / "stormcrest");
    std::filesystem::permissions(folder_ / "stormcrest", std::filesystem::perms::owner_all);
    for (const std::string content : {"", "garbage\n", "123\nhost\napp\n"}) {
        { std::ofstream(folder_ / "stormcrest" / "TZnForm3.lock") << content; }
        MessageLog window;
        platform::InstanceChannel channel("TZnForm3", "");
        EXPECT_TRUE(channel.listen(&window, {Quit})) << channel.problem().toStdString();
        EXPECT_TRUE(platform::InstanceChannel("TZnForm3", "").findRunning());
    }
}

TEST_F(InstanceChannelTest, LockHeldElsewhereRefusesTheSecondListener) {
    MessageLog window;
    platform::InstanceChannel running("TZnForm3", "");
    ASSERT_TRUE(running.listen(&window, {Quit}));
    // Even with the socket gone, the lock alone keeps a second instance out.
    std::filesystem::remove(running.socketPath().toStdString());
    platform::InstanceChannel second("TZnForm3", "");
    EXPECT_FALSE(second.listen(&window, {Quit}));
    EXPECT_EQ(second.problem(), QStringLiteral("another instance holds the lock"));
}

struct UnsafeFolder {
    const char* name;
    std::function<void(const std::filesystem::path& runtime,
                       const std::filesystem::path& elsewhere)>
        make;
    const char* reason;
};

class UnsafeInstanceFolder : public InstanceChannelTest,
                             public testing::WithParamInterface<UnsafeFolder> {};

// The folder is refused, nothing is created through it, and no mode is changed.
TEST_P(UnsafeInstanceFolder, SwitchesTheChannelOffAndSaysWhy) {
    const std::filesystem::path elsewhere = folder_ / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::permissions(
        elsewhere, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec);
    GetParam().make(folder_, elsewhere);
    const auto elsewhereMode = std::filesystem::status(elsewhere).permissions();

    MessageLog window;
    platform::InstanceChannel channel("TZnForm3", "");
    EXPECT_FALSE(channel.listen(&window, {Quit}));
    EXPECT_NE(channel.problem().toStdString().find(GetParam().reason), std::string::npos)
        << channel.problem().toStdString();
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "TZnForm3.lock"));
    EXPECT_EQ(std::filesystem::status(elsewhere).permissions(), elsewhereMode);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeInstanceFolder,
    testing::Values(UnsafeFolder{"link",
                                 [](const auto& runtime, const auto& elsewhere) {
                                     std::filesystem::create_directory_symlink(
                                         elsewhere, runtime / "stormcrest");
                                 },
                                 "symbolic link"},
                    UnsafeFolder{"openToOthers",
                                 [](const auto& runtime, const auto&) {
                                     std::filesystem::create_directory(runtime / "stormcrest");
                                     std::filesystem::permissions(runtime / "stormcrest",
                                                                  std::filesystem::perms::all);
                                 },
                                 "other users"},
                    UnsafeFolder{"file",
                                 [](const auto& runtime, const auto&) {
                                     std::ofstream(runtime / "stormcrest") << "x";
                                 },
                                 "not a folder"}),
    [](const testing::TestParamInfo<UnsafeFolder>& param) { return param.param.name; });
