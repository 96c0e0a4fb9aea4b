#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSystemTrayIcon>
#include <cstring>
#include <optional>

#include "../client/RawtapRecords.h"
#include "TrayFixture.h"
#include "core/Messages.h"
#include "platform/posix/InstanceLock.h"
#include "platform/qt/InstanceChannel.h"
#include "platform/qt/MessageWindow.h"
#include "shared/BuildSettings.h"
#include "suite/LaunchPathFile.h"
#include "traywatch/ConfigurationProgramInstance.h"

using stormcrest::core::TransferTime;

TEST_F(TrayFixture, StartRaisesTheFlagCreatingTheKeyWhenMissing) {
    ASSERT_FALSE(std::filesystem::exists(temp / "user"));
    start();
    EXPECT_EQ(apFlag(), 1u);

    form.reset();
    suite::ApFlag::writeIfKeyExists(0);
    start();
    EXPECT_EQ(apFlag(), 1u);
}

TEST_F(TrayFixture, UnplugRaisesTheFlagAndPlugChangesNothing) {
    start();
    runEventsFor(20);
    suite::ApFlag::writeIfKeyExists(0);

    ASSERT_TRUE(keyboard.tell({"unplug"}));
    EXPECT_TRUE(settle([] { return apFlag() == 1u; }));

    suite::ApFlag::writeIfKeyExists(0);
    ASSERT_TRUE(keyboard.tell({"plug"}));
    runEventsFor(50);
    EXPECT_EQ(apFlag(), 0u);
}

TEST_F(TrayFixture, OnlyAConsoleConnectOfTheSessionRaisesTheFlag) {
    start();
    struct Case {
        std::uintptr_t change;
        std::uint32_t flag;
    };
    const Case cases[] = {
        {messages::SessionDisconnected, 0}, {3, 0}, {0, 0}, {messages::SessionConnected, 1}};
    for (const Case& c : cases) {
        suite::ApFlag::writeIfKeyExists(0);
        platform::MessageWindow::send(form.get(), messages::SessionChangeMessage, c.change, 0);
        EXPECT_EQ(apFlag(), c.flag) << "change " << c.change;
    }
}

// The key is the user's to delete; the unplug does not bring it back.
TEST_F(TrayFixture, UnplugWithoutTheKeyWritesNothing) {
    start();
    runEventsFor(20);
    std::filesystem::remove_all(temp / "user");
    ASSERT_TRUE(keyboard.tell({"unplug"}));
    runEventsFor(50);
    EXPECT_FALSE(
        platform::FileRegistry::readDword(platform::Hive::User, u"Software\\Vyrel", u"APflag"));
}

class TrayLaunch : public TrayFixture {
  protected:
    TrayLaunch() {
        suite::LaunchPathFile paths(launchPathFile());
        paths.write(1, 0, u"/opt/tools/profile1-slot0");
        paths.write(0, 0, u"/opt/tools/profile0-slot0");
        paths.write(0, 1, u"/opt/tools/profile0-slot1");
        paths.write(2, 3, u" ");
        paths.write(2, 4, u"");
    }

    void send(std::uint16_t vendor, std::uint16_t product, stormcrest::core::HidCollection from,
              const std::array<std::uint8_t, 8>& report) {
        const RawtapRecords records(vendor, product, from, report);
        platform::MessageWindow::send(form.get(), messages::HidInputMessage, records.wParam(),
                                      records.lParam());
    }
    std::vector<std::u16string> opened() const { return launcher.opened; }
};

TEST_F(TrayLaunch, CodeA6StartsTheEntryOfSectionProfile1KeyZero) {
    start();
    runEventsFor(20);
    ASSERT_TRUE(keyboard.tell({"press-launch", "0xA6"}));
    EXPECT_TRUE(settle([&] { return !launcher.opened.empty(); }));
    runEventsFor(20);
    // The release that follows starts nothing more.
    EXPECT_EQ(opened(), std::vector<std::u16string>{u"/opt/tools/profile1-slot0"});
}

TEST_F(TrayLaunch, ReportsThatAreNoLaunchKeyOfTheKeyboardStartNothing) {
    start();
    using stormcrest::core::NoticeCollection;
    const auto vendor = shared::KeyboardVendorId;
    const auto product = shared::KeyboardProductId;
    struct Case {
        const char* what;
        std::uint16_t vendor;
        std::uint16_t product;
        stormcrest::core::HidCollection from;
        std::array<std::uint8_t, 8> report;
    };
    const Case cases[] = {
        {"release", vendor, product, NoticeCollection, {2, 0, 0, 0, 0, 0, 0, 0}},
        {"below the codes", vendor, product, NoticeCollection, {2, 0, 0, 0x97, 0, 0, 0, 0}},
        {"above the codes", vendor, product, NoticeCollection, {2, 0, 0, 0xDE, 0, 0, 0, 0}},
        {"blank entry", vendor, product, NoticeCollection, {2, 0, 0, 0xA6 + 14 + 3, 0, 0, 0, 0}},
        {"empty entry", vendor, product, NoticeCollection, {2, 0, 0, 0xA6 + 14 + 4, 0, 0, 0, 0}},
        {"missing entry", vendor, product, NoticeCollection, {2, 0, 0, 0xDD, 0, 0, 0, 0}},
        {"another vendor", 0x046D, product, NoticeCollection, {2, 0, 0, 0xA6, 0, 0, 0, 0}},
        {"another collection",
         vendor,
         product,
         stormcrest::core::ReadCollection,
         {2, 0, 0, 0xA6, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        send(c.vendor, c.product, c.from, c.report);
        EXPECT_TRUE(launcher.opened.empty()) << c.what;
        launcher.opened.clear();
    }
    // The same report from the keyboard itself does start its program.
    send(vendor, product, NoticeCollection, {2, 0, 0, 0xA6, 0, 0, 0, 0});
    EXPECT_EQ(opened(), std::vector<std::u16string>{u"/opt/tools/profile1-slot0"});
}

// The configuration program's instance channel is asked at the press: it answers at once when
// the program starts or ends, with no wait for a refresh.
TEST_F(TrayLaunch, ALaunchKeyStartsItsProgramOnlyWhileTheConfigurationProgramDoesNotRun) {
    traywatch::ConfigurationProgramInstance channelCheck;
    start(&channelCheck);
    runEventsFor(20);
    {
        platform::InstanceChannel runningProgram(QStringLiteral("TZnForm3"), QString());
        QObject window;
        ASSERT_TRUE(runningProgram.listen(&window, {messages::QuitMessage}));
        ASSERT_TRUE(keyboard.tell({"press-launch", "0x98"}));
        runEventsFor(50);
        EXPECT_TRUE(launcher.opened.empty());
    }
    ASSERT_TRUE(keyboard.tell({"press-launch", "0x99"}));
    EXPECT_TRUE(settle([&] { return !launcher.opened.empty(); }));
    EXPECT_EQ(opened(), std::vector<std::u16string>{u"/opt/tools/profile0-slot1"});
}

namespace {

// The configuration program's instance as the companion may find it at a key press.
enum class ProgramStage { Absent, SettingUp, Running, JustQuit, KilledSocketLeft };

class ConfigurationProgramStandIn {
  public:
    void enter(ProgramStage stage) {
        channel_.reset();
        lock_.reset();
        switch (stage) {
            case ProgramStage::Absent:
                break;
            // It holds its lock and has not opened its socket yet.
            case ProgramStage::SettingUp:
                lock_.emplace();
                ASSERT_EQ(lock_->take(basePath() + ".lock"),
                          platform::InstanceLock::Outcome::Taken);
                break;
            case ProgramStage::Running:
                listen();
                break;
            case ProgramStage::JustQuit:
                listen();
                channel_.reset();
                break;
            // A program that was killed leaves its socket file, which nobody answers.
            case ProgramStage::KilledSocketLeft:
                leaveSocketFile();
                break;
        }
    }

  private:
    static platform::InstanceChannel channel() {
        return platform::InstanceChannel(QStringLiteral("TZnForm3"), QString());
    }
    static std::string basePath() {
        const std::string socket = channel().socketPath().toStdString();
        return socket.substr(0, socket.size() - std::strlen(".socket"));
    }
    void listen() {
        channel_.emplace(QStringLiteral("TZnForm3"), QString());
        ASSERT_TRUE(channel_->listen(&window_, {messages::QuitMessage}))
            << channel_->problem().toStdString();
    }
    static void leaveSocketFile() {
        const std::string path = channel().socketPath().toStdString();
        ::unlink(path.c_str());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                  0);
        EXPECT_EQ(::listen(descriptor, 1), 0);
        ::close(descriptor);
    }

    QObject window_;
    std::optional<platform::InstanceLock> lock_;
    std::optional<platform::InstanceChannel> channel_;
};

const char* nameOf(ProgramStage stage) {
    switch (stage) {
        case ProgramStage::Absent:
            return "absent";
        case ProgramStage::SettingUp:
            return "setting up";
        case ProgramStage::Running:
            return "running";
        case ProgramStage::JustQuit:
            return "just quit";
        case ProgramStage::KilledSocketLeft:
            return "killed, socket left";
    }
    return "?";
}

}  // namespace

// Each press is judged on the configuration program's instance as it is at that moment: one that
// answers handles the key itself, so the companion starts nothing; any other stage leaves it to
// the companion. The stages follow one another faster than any refresh of a remembered answer.
TEST_F(TrayLaunch, ALaunchKeyIsJudgedOnTheConfigurationProgramAsItIsAtThePress) {
    traywatch::ConfigurationProgramInstance channelCheck;
    start(&channelCheck);
    runEventsFor(20);
    ConfigurationProgramStandIn program;
    const ProgramStage stages[] = {ProgramStage::Absent,   ProgramStage::Running,
                                   ProgramStage::JustQuit, ProgramStage::SettingUp,
                                   ProgramStage::Running,  ProgramStage::KilledSocketLeft,
                                   ProgramStage::Running,  ProgramStage::Absent};
    for (const ProgramStage stage : stages) {
        program.enter(stage);
        launcher.opened.clear();
        ASSERT_TRUE(keyboard.tell({"press-launch", "0xA6"}));
        if (stage == ProgramStage::Running) {
            runEventsFor(50);
            EXPECT_TRUE(launcher.opened.empty()) << nameOf(stage);
        } else {
            EXPECT_TRUE(settle([&] { return !launcher.opened.empty(); })) << nameOf(stage);
            runEventsFor(20);
            EXPECT_EQ(opened(), std::vector<std::u16string>{u"/opt/tools/profile1-slot0"})
                << nameOf(stage);
        }
    }
}

class TrayClicks : public TrayFixture {
  protected:
    // Clicks the icon as the tray host reports them, each at its moment of the virtual clock.
    void activate(QSystemTrayIcon::ActivationReason reason, int atMs) {
        now = TransferTime(atMs);
        Q_EMIT form->TrayIcon1->activated(reason);
    }
    std::size_t starts() const { return launcher.opened.size(); }
};

TEST_F(TrayClicks, TwoClicksWithinHalfASecondStartTheInstalledConfigurationProgram) {
    start();
    activate(QSystemTrayIcon::Trigger, 1000);
    EXPECT_EQ(starts(), 0u);
    activate(QSystemTrayIcon::Trigger, 1300);
    ASSERT_EQ(starts(), 1u);
    EXPECT_EQ(launcher.opened[0], u"/opt/zentor/bin/stormcrest");
}

TEST_F(TrayClicks, ClickSequencesStartItAsOftenAsTheyHoldPairs) {
    using Reason = QSystemTrayIcon::ActivationReason;
    struct Case {
        const char* what;
        std::vector<std::pair<Reason, int>> clicks;
        std::size_t starts;
    };
    const Case cases[] = {
        {"one click", {{Reason::Trigger, 0}}, 0},
        {"too slow", {{Reason::Trigger, 0}, {Reason::Trigger, 600}}, 0},
        {"three quick clicks",
         {{Reason::Trigger, 0}, {Reason::Trigger, 100}, {Reason::Trigger, 200}},
         1},
        {"the host's double click alone", {{Reason::DoubleClick, 0}}, 1},
        {"a click and the host's double click",
         {{Reason::Trigger, 0}, {Reason::DoubleClick, 150}},
         1},
        {"the menu and middle button", {{Reason::Context, 0}, {Reason::MiddleClick, 100}}, 0},
    };
    for (const Case& c : cases) {
        start();
        launcher.opened.clear();
        // Each sequence well after the last one's window.
        for (const auto& [reason, atMs] : c.clicks) activate(reason, atMs + 10000);
        EXPECT_EQ(starts(), c.starts) << c.what;
        form.reset();
    }
}

TEST_F(TrayFixture, TheIconShowsTheTooltipAndComesBackWithTheTrayHost) {
    trayHost = false;
    testing::internal::CaptureStderr();
    environment.set("STORMCREST_DEBUG", "1");
    start();
    form->checkTrayHost();
    form->checkTrayHost();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(form->TrayIcon1->toolTip(), QStringLiteral("Zentor Stormcrest"));
    std::size_t times = 0;
    for (auto at = told.find("no notification area"); at != std::string::npos;
         at = told.find("no notification area", at + 1)) {
        ++times;
    }
    EXPECT_EQ(times, 1u) << told;

    trayHost = true;
    form->TrayIcon1->hide();
    form->checkTrayHost();
    EXPECT_TRUE(form->TrayIcon1->isVisible());
    EXPECT_FALSE(form->TrayIcon1->icon().isNull());
}
