/*
 * Tests OsdReaction, which reads the keyboard's input reports, shows and hides signs on an
 * OsdView, sends queries back to the keyboard, and keeps the pop-up's deadline through nextTick()
 * and advance(). EmulatedKeyboard queues what its emulated device reports in pending and records
 * what the reaction sends in sent. deliver() hands the queued reports to the reaction at a given
 * time. RecordingOsdView logs each call as a string, so a test can compare the whole sequence of
 * hides and shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EmulatedKeyboard.h"
#include "core/OsdReaction.h"
#include "shared/BuildSettings.h"
#include "stormemu/MediaKey.h"

using namespace stormcrest::core;
using std::chrono::milliseconds;

namespace {

class RecordingOsdView : public OsdView {
  public:
    void show(OsdSign sign) override { events.push_back("show " + std::to_string(int(sign))); }
    void hide() override { events.push_back("hide"); }
    std::vector<std::string> events;
};

// Builds the same string that RecordingOsdView::show logs.
std::string shown(OsdSign sign) {
    return "show " + std::to_string(int(sign));
}

const OsdReaction::Device Keyboard{shared::KeyboardVendorId, shared::KeyboardProductId};

class OsdReactionTest : public ::testing::Test {
  protected:
    // Hands the reports the keyboard has sent so far to the reaction, as Rawtap would; its
    // answers to them come with the next delivery.
    void deliver(TransferTime now) {
        // The count is taken once, on entry, so reports queued while these are being handled stay
        // for the next call.
        for (std::size_t n = keyboard.pending.size(); n > 0; --n) {
            const EmulatedKeyboard::Input input = keyboard.pending.front();
            keyboard.pending.pop_front();
            // The vendor id is fixed; the product id comes with each input.
            reaction.inputReport({shared::KeyboardVendorId, input.productId}, input.bytes, now);
        }
    }
    void press(stormemu::MediaKey key, TransferTime now) {
        keyboard.queue(keyboard.device.pressMedia(key).inputs);
        deliver(now);
    }

    EmulatedKeyboard keyboard;
    RecordingOsdView view;
    // Declared last, so the keyboard and view it is given exist before it is built.
    OsdReaction reaction{Keyboard, keyboard, view};
};

}  // namespace

// The profile change alone only hides and sends the status query on ReadCollection. The keyboard's
// answer, handed over at 120 ms, hides again and shows Profile 3 until 120 + 2000 = 2120 ms.
TEST_F(OsdReactionTest, ProfileChangeOnTheKeyboardAsksForTheStatusThenShowsTheProfile) {
    keyboard.queue(keyboard.device.setActiveProfile(3).inputs);
    deliver(milliseconds(100));

    ASSERT_EQ(keyboard.sent.size(), 1U);
    EXPECT_EQ(keyboard.sent[0].collection, ReadCollection);
    EXPECT_EQ(keyboard.sent[0].report, CommandReport::statusQuery());
    EXPECT_EQ(view.events, std::vector<std::string>{"hide"});

    deliver(milliseconds(120));
    EXPECT_EQ(view.events, (std::vector<std::string>{"hide", "hide", shown(OsdSign::Profile3)}));
    EXPECT_EQ(reaction.nextTick(), milliseconds(2120));
}

TEST_F(OsdReactionTest, EachMediaKeyShowsItsOwnSign) {
    const std::vector<std::pair<stormemu::MediaKey, OsdSign>> keys{
        {stormemu::MediaKey::PlayPause, OsdSign::PlayPause},
        {stormemu::MediaKey::VolumeUp, OsdSign::VolumeUp},
        {stormemu::MediaKey::VolumeDown, OsdSign::VolumeDown},
        {stormemu::MediaKey::Previous, OsdSign::PreviousTrack},
        {stormemu::MediaKey::Next, OsdSign::NextTrack},
        {stormemu::MediaKey::Stop, OsdSign::Stop},
    };
    for (const auto& [key, sign] : keys) {
        view.events.clear();
        // The press shows the key; the release that follows changes nothing.
        press(key, milliseconds(0));
        EXPECT_EQ(view.events, (std::vector<std::string>{"hide", shown(sign)})) << int(key);
    }
    // No media key sends anything to the keyboard.
    EXPECT_TRUE(keyboard.sent.empty());
}

// The second press at 1500 ms moves the deadline to 1500 + 2000 = 3500 ms. Advancing to 2000 ms
// therefore hides nothing, and advancing to 3500 ms hides once and clears the timer.
TEST_F(OsdReactionTest, SecondPressWithinTwoSecondsKeepsThePopUpTwoSecondsAfterIt) {
    press(stormemu::MediaKey::PlayPause, milliseconds(0));
    press(stormemu::MediaKey::PlayPause, milliseconds(1500));
    EXPECT_EQ(reaction.nextTick(), milliseconds(3500));

    const auto shownSoFar = view.events;
    reaction.advance(milliseconds(2000));
    EXPECT_EQ(view.events, shownSoFar);

    reaction.advance(milliseconds(3500));
    EXPECT_EQ(view.events.back(), "hide");
    EXPECT_EQ(view.events.size(), shownSoFar.size() + 1);
    EXPECT_EQ(reaction.nextTick(), std::nullopt);
}

struct SilentCase {
    const char* what;
    std::vector<std::uint8_t> report;
};

void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.what;
}

class SilentReportTest : public OsdReactionTest,
                         public ::testing::WithParamInterface<SilentCase> {};

// After a press at 0 ms the deadline is 2000 ms. A report at 500 ms that the reaction ignores must
// leave the log, the deadline and the sent list as they were.
TEST_P(SilentReportTest, ShowsNothingNewAndSendsNothing) {
    press(stormemu::MediaKey::VolumeUp, milliseconds(0));
    const auto before = view.events;

    reaction.inputReport(Keyboard, GetParam().report, milliseconds(500));

    EXPECT_EQ(view.events, before);
    EXPECT_EQ(reaction.nextTick(), milliseconds(2000));
    EXPECT_TRUE(keyboard.sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SilentReportTest,
    ::testing::Values(SilentCase{"TwoMediaKeysAtOnce", {1, 0x03, 0, 0, 0, 0, 0, 0}},
                      SilentCase{"MediaKeyReleased", {1, 0, 0, 0, 0, 0, 0, 0}},
                      SilentCase{"NoticeWithByteThreeSet", {2, 0, 4, 1, 0, 0, 0, 0}},
                      SilentCase{"LaunchKey", {2, 0, 0, 0xA8, 0, 0, 0, 0}},
                      SilentCase{"ProfileZero", {4, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
                      SilentCase{"ProfileSix", {4, 0xFF, 0xFF, 0, 0, 6, 0, 0}},
                      SilentCase{"ReadReply", {4, 0x10, 0x00, 1, 2, 3, 4, 5}},
                      // One byte: what follows it is taken as zero, never read.
                      SilentCase{"OneByteMediaReport", {1}}, SilentCase{"OneByteNotice", {2}},
                      SilentCase{"Empty", {}}),
    [](const auto& param) { return std::string(param.param.what); });

// Bytes past the first two are 0xEE. The first call gets all 64 bytes and the second only the
// first BufferLength, and both show NextTrack, so nothing beyond the buffer is read.
TEST_F(OsdReactionTest, LongReportIsReadUpToItsBufferOnly) {
    std::vector<std::uint8_t> report(64, 0xEE);
    report[0] = 1;
    report[1] = 0x10;
    reaction.inputReport(Keyboard, report, milliseconds(0));
    EXPECT_EQ(view.events, (std::vector<std::string>{"hide", shown(OsdSign::NextTrack)}));

    // A 34-byte buffer cut from a longer report sees the same.
    view.events.clear();
    reaction.inputReport(Keyboard, std::span(report).first(OsdReaction::BufferLength),
                         milliseconds(0));
    EXPECT_EQ(view.events, (std::vector<std::string>{"hide", shown(OsdSign::NextTrack)}));
}

// Either id being off by one is enough for every report to be dropped: nothing is shown, nothing
// is sent and no deadline is set.
TEST_F(OsdReactionTest, ReportsOfAnotherDeviceAreDropped) {
    const std::vector<OsdReaction::Device> others{
        {static_cast<std::uint16_t>(shared::KeyboardVendorId + 1), shared::KeyboardProductId},
        {shared::KeyboardVendorId, static_cast<std::uint16_t>(shared::KeyboardProductId + 1)},
    };
    const std::vector<std::uint8_t> notice{2, 0, 4, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> media{1, 0x01, 0, 0, 0, 0, 0, 0};
    for (const auto& other : others) {
        reaction.inputReport(other, notice, milliseconds(0));
        reaction.inputReport(other, media, milliseconds(0));
    }
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(keyboard.sent.empty());
    EXPECT_EQ(reaction.nextTick(), std::nullopt);
}
