/*
 * Tests CompanionLaunch, which turns a launch key press from one keyboard into opening a stored
 * path. A press is a key-event report from the given input source, with a code from 0x98 to 0xDD.
 * The code picks a profile and slot whose path goes to the launcher. The fakes count how often the
 * configuration program is asked about and record every path opened. Each slot holds a path of its
 * own, so the path opened shows which slot was chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordingLaunchPathStore.h"
#include "RecordingLauncher.h"
#include "SwitchableSharedFolder.h"
#include "core/CompanionLaunch.h"

using namespace stormcrest::core;

namespace {

// Vendor, product and collection; a report differing in any of these is ignored.
constexpr InputSource Keyboard{0x1209, 0x0001, NoticeCollection};

class SwitchableConfigurationProgram : public ConfigurationProgramCheck {
  public:
    // Each call is counted through a mutable field, since the override is const.
    bool configurationProgramRunning() const override {
        ++asked;
        return running;
    }

    bool running = false;
    mutable int asked = 0;
};

CompanionLaunch::ReportBytes keyEvent(std::uint8_t code) {
    return {EventInputReportId, 0, 0, code, 0, 0, 0, 0};
}

class CompanionLaunchTest : public testing::Test {
  protected:
    CompanionLaunchTest() {
        // Every slot holds a path of its own, so a wrong slot shows in what was opened.
        for (std::size_t profile = 0; profile < 5; ++profile) {
            for (std::size_t slot = 0; slot < 14; ++slot) {
                // For example, profile 1 slot 0 gives "/opt/p1sa" and profile 4 slot 13 gives
                // "/opt/p4sn".
                paths.values[{profile, slot}] =
                    u"/opt/p" + std::u16string(1, u'0' + static_cast<char16_t>(profile)) + u"s" +
                    std::u16string(1, u'a' + static_cast<char16_t>(slot));
            }
        }
    }

    RecordingLaunchPathStore paths;
    SwitchableSharedFolder sharedFolder;
    SwitchableConfigurationProgram configurationProgram;
    RecordingLauncher launcher;
    // Declared last, so the fakes it is given already exist.
    CompanionLaunch launch{Keyboard, configurationProgram, paths, sharedFolder, launcher};
};

}  // namespace

TEST(CompanionLaunchCodes, EachCodeNamesItsProfileAndSlotProfileMajor) {
    struct Case {
        std::uint8_t code;
        std::optional<SlotAddress> slot;
    };
    // There are 14 slots per profile, counted from 0x98. 0xA6 is 0x98 + 14, giving {1, 0}; 0xDD is
    // 0x98 + 69 = 4 × 14 + 13, giving {4, 13}. Codes outside the range give none.
    const Case cases[] = {
        {0x97, std::nullopt},      {0x98, SlotAddress{0, 0}},  {0xA5, SlotAddress{0, 13}},
        {0xA6, SlotAddress{1, 0}}, {0xDD, SlotAddress{4, 13}}, {0xDE, std::nullopt},
        {0x00, std::nullopt},      {0xFF, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompanionLaunch::slotOf(c.code), c.slot) << "code " << int(c.code);
    }
}

TEST_F(CompanionLaunchTest, ALaunchKeyOpensThePathOfItsSlot) {
    EXPECT_TRUE(launch.inputReport(Keyboard, keyEvent(0xA6)));
    EXPECT_TRUE(launch.inputReport(Keyboard, keyEvent(0xDD)));
    EXPECT_EQ(launcher.opened, (std::vector<std::u16string>{u"/opt/p1sa", u"/opt/p4sn"}));
}

// A program the launcher could not start is not counted as started.
TEST_F(CompanionLaunchTest, AProgramThatCouldNotStartIsNotStarted) {
    // The launcher still receives the path, as opened shows, but the launch must report false.
    launcher.starts = false;
    EXPECT_FALSE(launch.inputReport(Keyboard, keyEvent(0xA6)));
    EXPECT_EQ(launcher.opened, (std::vector<std::u16string>{u"/opt/p1sa"}));
}

TEST_F(CompanionLaunchTest, ReportsThatAreNoLaunchKeyPressOfTheKeyboardStartNothing) {
    struct Case {
        const char* what;
        InputSource from;
        CompanionLaunch::ReportBytes bytes;
    };
    const Case cases[] = {
        {"release", Keyboard, keyEvent(0)},
        {"below the codes", Keyboard, keyEvent(0x97)},
        {"above the codes", Keyboard, keyEvent(0xDE)},
        {"not a key event", Keyboard, {MediaInputReportId, 0, 0, 0xA6, 0, 0, 0, 0}},
        {"another vendor", {0x046D, 0x0001, NoticeCollection}, keyEvent(0xA6)},
        {"another product", {0x1209, 0x0002, NoticeCollection}, keyEvent(0xA6)},
        {"another collection", {0x1209, 0x0001, ReadCollection}, keyEvent(0xA6)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(launch.inputReport(c.from, c.bytes)) << c.what;
    }
    // Both the launcher and the configuration-program check must stay untouched for all of these
    // reports.
    EXPECT_TRUE(launcher.opened.empty());
    // Only a launch key press is worth asking about the configuration program.
    EXPECT_EQ(configurationProgram.asked, 0);
}

// The check runs again at the second press, so a program that was running no longer blocks the
// launch once it has stopped.
TEST_F(CompanionLaunchTest, NothingStartsWhileTheConfigurationProgramRunsAskedAtEachPress) {
    configurationProgram.running = true;
    EXPECT_FALSE(launch.inputReport(Keyboard, keyEvent(0xA6)));
    configurationProgram.running = false;
    EXPECT_TRUE(launch.inputReport(Keyboard, keyEvent(0xA6)));
    EXPECT_EQ(configurationProgram.asked, 2);
    EXPECT_EQ(launcher.opened, (std::vector<std::u16string>{u"/opt/p1sa"}));
}

TEST_F(CompanionLaunchTest, BlankOrMissingEntriesAndNoSharedFolderStartNothing) {
    // Codes 0xA6, 0xA7 and 0xA8 give profile 1, slots 0, 1 and 2: a blank path, an empty path and
    // a missing one.
    paths.values[{1, 0}] = u" ";
    paths.values[{1, 1}] = u"";
    paths.values.erase({1, 2});
    for (const std::uint8_t code : {std::uint8_t{0xA6}, std::uint8_t{0xA7}, std::uint8_t{0xA8}}) {
        EXPECT_FALSE(launch.inputReport(Keyboard, keyEvent(code))) << int(code);
    }
    sharedFolder.found = false;
    // 0x98 gives slot {0, 0}, whose path is valid, yet nothing starts without the shared folder.
    EXPECT_FALSE(launch.inputReport(Keyboard, keyEvent(0x98)));
    EXPECT_TRUE(launcher.opened.empty());
}
