// The lighting preview: what goes to the keyboard and when, what the readings do to the model,
// and how the preview meets the jobs it shares the lighting read with.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ReadBackFixture.h"

using namespace stormcrest::core;
using namespace std::chrono_literals;
namespace map = stormcrest::core::MemoryMap;
using Sent = EmulatedKeyboard::Sent;
using State = LightPreview::State;

namespace {

// Builds an expected write as the keyboard emulation records it, on the write collection, so
// comparisons check the collection as well as the report bytes.
Sent writeOf(std::uint16_t address, const CommandReport::Data& data) {
    return {WriteCollection, CommandReport::write(address, data)};
}
// Builds an expected read request on the read collection for one address.
Sent readOf(std::uint16_t address) {
    return {ReadCollection, CommandReport::read(address)};
}

// One report with the clock time it was first seen; the defaulted equality lets a whole timeline
// be checked with one EXPECT_EQ.
struct Stamped {
    TransferTime at;
    Sent sent;
    friend bool operator==(const Stamped&, const Stamped&) = default;
};

// Lets gtest print a mismatched timeline as time, address and each byte as a number rather than as
// raw characters.
void PrintTo(const Stamped& s, std::ostream* out) {
    *out << s.at.count() << " ms: " << s.sent.report.address() << " [";
    for (const std::uint8_t b : s.sent.report.bytes) *out << ' ' << int{b};
    *out << " ]";
}

class TransferPreviewTest : public ReadBackFixture {
  protected:
    // Counts how often the preview reports its readings ready; the tests expect one call for each
    // completed reading.
    TransferPreviewTest() {
        transfer.setPreviewReadyListener([this] { ++readyCalls; });
    }

    // Every report sent since the last call, and each one after it until nothing is paced, with
    // the time it went out.
    std::vector<Stamped> runStamped() {
        std::vector<Stamped> stamped;
        // Reports already sent before the first step are stamped with the current time, which is
        // why the preview-on write in the first test sits at 0 ms.
        stampNew(stamped);
        while (clock.step()) stampNew(stamped);
        return stamped;
    }
    void stampNew(std::vector<Stamped>& stamped) {
        // stampedUpTo_ marks how far keyboard.sent has been stamped, so each report is stamped
        // once. A report sent during a step gets the time after that step.
        for (; stampedUpTo_ < keyboard.sent.size(); ++stampedUpTo_) {
            stamped.push_back({clock.now(), keyboard.sent[stampedUpTo_]});
        }
    }
    // Callers take keyboard.sent.size() just before acting, so only that action's reports are
    // compared; from must not exceed the current size.
    std::vector<Sent> sentSince(std::size_t from) const {
        return {keyboard.sent.begin() + static_cast<std::ptrdiff_t>(from), keyboard.sent.end()};
    }
    // Keeps only write-collection reports, so the lighting reads an event triggers do not show up
    // in the expected writes.
    std::vector<Sent> writesSince(std::size_t from) const {
        std::vector<Sent> writes;
        for (const Sent& s : sentSince(from)) {
            if (s.collection == WriteCollection) writes.push_back(s);
        }
        return writes;
    }
    // Counts reads whose address falls in the half-open lighting range [LightingStart,
    // LightingStart + LightingSize).
    std::size_t lightingReads() const {
        std::size_t count = 0;
        for (const std::uint16_t a : keyboard.readAddresses()) {
            if (a >= map::LightingStart && a < map::LightingStart + map::LightingSize) ++count;
        }
        return count;
    }

    int readyCalls = 0;

  private:
    std::size_t stampedUpTo_ = 0;
};

}  // namespace

// Expected timeline: the preview-on write at once, with byte 1 holding the profile index plus one
// (2 → 3). Then five lighting reads 80 ms apart, five addresses apart. Then, in the same instant,
// colour (0xFF02), logo (0xFF01) and level (0xFF00) for profile 2.
TEST_F(TransferPreviewTest, ShownItPreviewsReadsEveryProfileAndThenShowsTheProfilesLighting) {
    // Five bytes per profile: red, green, blue, logo, level. Profile 2's group starts at offset
    // 10: 40, 50, 60, logo 1, level 2. Every logo is 0 or 1 and every level is at most 3, so the
    // model holds them unchanged.
    const std::vector<std::uint8_t> lighting{1, 2, 3, 0, 1, 4, 5, 6,  1,  2,  40, 50, 60,
                                             1, 2, 7, 8, 9, 0, 3, 10, 11, 12, 1,  0};
    setDeviceBytes(map::LightingStart, lighting);

    // Showing starts the lighting read at once: the state is Reading and the phase is
    // ReadingLights before any clock step.
    transfer.showLightPreview(2);
    EXPECT_EQ(transfer.lightPreview().state, State::Reading);
    EXPECT_EQ(transfer.phase(), TransferPhase::ReadingLights);

    const std::vector<Stamped> expected{
        {0ms, writeOf(0xFF03, {0, 3, 0, 0, 0})},
        {80ms, readOf(0x1F68)},
        {160ms, readOf(0x1F6D)},
        {240ms, readOf(0x1F72)},
        {320ms, readOf(0x1F77)},
        {400ms, readOf(0x1F7C)},
        {480ms, writeOf(0xFF02, {40, 50, 60, 0, 0})},
        {480ms, writeOf(0xFF01, {1, 0, 0, 0, 0})},
        {480ms, writeOf(0xFF00, {2, 0, 0, 0, 0})},
    };
    // runUntilIdle is not used here, because the times each report went out are part of what is
    // checked.
    EXPECT_EQ(runStamped(), expected);
    EXPECT_EQ(transfer.lightPreview().state, State::Shown);
    EXPECT_EQ(readyCalls, 1);
    // All five profiles come from the one read, not only the previewed one; profile p's settings
    // are bytes 5p to 5p + 4.
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        const std::size_t g = 5 * p;
        EXPECT_EQ(model.config.profiles[p].light, (TLightSettings{lighting[g],
                                                                  lighting[g + 1],
                                                                  lighting[g + 2],
                                                                  lighting[g + 3],
                                                                  lighting[g + 4],
                                                                  {}}))
            << "profile " << p;
    }
    // The keyboard now holds the colour, logo and level that were written, plus the preview of
    // profile 2 as sent (3).
    EXPECT_EQ(keyboard.device.light(), (stormemu::LightState{40, 50, 60, 1, 2, 3}));

    const std::size_t sent = keyboard.sent.size();
    // Closing sends only the release write, byte 0 set to 1, and the keyboard's previewProfile
    // returns to 0.
    transfer.closeLightPreview();
    EXPECT_EQ(sentSince(sent), std::vector<Sent>{writeOf(0xFF03, {1, 0, 0, 0, 0})});
    EXPECT_EQ(keyboard.device.light().previewProfile, 0);
}

namespace {

// One lighting reading: the five bytes stored for profile 1, the settings the model should hold,
// and the values the three show writes carry.
struct ReadingCase {
    const char* what;
    std::array<std::uint8_t, 5> stored;  // the preview profile's lighting bytes on the keyboard
    TLightSettings shown;
    // What the writes that show it carry.
    std::array<std::uint8_t, 3> colour;
    std::uint8_t logo;
    std::uint8_t level;
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferPreviewReadingTest : public TransferPreviewTest,
                                   public ::testing::WithParamInterface<ReadingCase> {};

}  // namespace

// What the keyboard is told to show is what the model holds, for the preview's profile and for
// every other profile the read covers, so that OK and the upload write back what was shown.
TEST_P(TransferPreviewReadingTest, ShowsTheReadingsOfItsProfileAsTheModelHoldsThem) {
    const ReadingCase& c = GetParam();
    // Every other profile erased.
    std::vector<std::uint8_t> lighting(map::LightingSize, 0xFF);
    // Profile 1's group starts at offset 5; every other byte stays 0xFF, as erased memory.
    std::copy(c.stored.begin(), c.stored.end(), lighting.begin() + 5);
    setDeviceBytes(map::LightingStart, lighting);

    transfer.showLightPreview(1);
    // Taken after showLightPreview, so the preview-on write is not among the compared writes.
    const std::size_t sent = keyboard.sent.size();
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(model.config.profiles[1].light, c.shown);
    EXPECT_EQ(writesSince(sent),
              (std::vector<Sent>{writeOf(0xFF02, {c.colour[0], c.colour[1], c.colour[2], 0, 0}),
                                 writeOf(0xFF01, {c.logo, 0, 0, 0, 0}),
                                 writeOf(0xFF00, {c.level, 0, 0, 0, 0})}));
    // A profile of all 0xFF reads as red 255, green and blue 0, logo on and level 3, the same as
    // the erased case below.
    for (const std::size_t p : {0u, 2u, 3u, 4u}) {
        EXPECT_EQ(model.config.profiles[p].light, (TLightSettings{255, 0, 0, 1, 3, {}}))
            << "profile " << p;
    }
}

// Worked cases. All three colour bytes 255 count as erased and become pure red whatever the logo
// byte holds, so 0xFE still turns the logo off. 255, 255, 254 is kept as a colour. A level of 7 is
// held as 3, and any non-zero logo byte is held as 1.
INSTANTIATE_TEST_SUITE_P(
    Readings, TransferPreviewReadingTest,
    ::testing::Values(
        ReadingCase{"as stored", {10, 20, 30, 1, 2}, {10, 20, 30, 1, 2, {}}, {10, 20, 30}, 1, 2},
        ReadingCase{"erased memory shows pure red, logo on, level high",
                    {255, 255, 255, 255, 255},
                    {255, 0, 0, 1, 3, {}},
                    {255, 0, 0},
                    1,
                    3},
        ReadingCase{"erased with logo byte 0xFE: logo off",
                    {255, 255, 255, 0xFE, 3},
                    {255, 0, 0, 0, 3, {}},
                    {255, 0, 0},
                    0,
                    3},
        ReadingCase{"a colour is not erased memory",
                    {255, 255, 254, 255, 1},
                    {255, 255, 254, 1, 1, {}},
                    {255, 255, 254},
                    1,
                    1},
        ReadingCase{"level 7 is held and sent as high",
                    {1, 2, 3, 0, 7},
                    {1, 2, 3, 0, 3, {}},
                    {1, 2, 3},
                    0,
                    3},
        ReadingCase{
            "any logo byte but 0 is on", {0, 0, 0, 2, 0}, {0, 0, 0, 1, 0, {}}, {0, 0, 0}, 1, 0}));

namespace {

// Each event maps to one Transfer call in apply().
enum class Event { Show, Apply, Logo, Close, LightReadEnds };

struct StateCase {
    State from;
    Event event;
    State next;
    // Only writes are compared; reads an event starts are left out by writesSince.
    std::vector<Sent> writes;  // what the event sends
};

// For test names only; "?" covers a value outside the listed enumerators.
const char* nameOf(State state) {
    switch (state) {
        case State::Off:
            return "Off";
        case State::Reading:
            return "Reading";
        case State::Shown:
            return "Shown";
    }
    return "?";
}

const char* nameOf(Event event) {
    switch (event) {
        case Event::Show:
            return "Show";
        case Event::Apply:
            return "Apply";
        case Event::Logo:
            return "Logo";
        case Event::Close:
            return "Close";
        case Event::LightReadEnds:
            return "LightReadEnds";
    }
    return "?";
}

// Names each case "<from> meets <event>" in gtest output.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << nameOf(c.from) << " meets " << nameOf(c.event);
}

class TransferPreviewStateTest : public TransferPreviewTest,
                                 public ::testing::WithParamInterface<StateCase> {
  protected:
    // Profile 0 on the keyboard: (10, 20, 30), logo on, level 2.
    void reach(State state) {
        // Only profile 0's five bytes are set, so readingsShown below follows from 10, 20, 30,
        // logo 1, level 2.
        setDeviceBytes(map::LightingStart, {10, 20, 30, 1, 2});
        if (state == State::Off) return;
        // Reading is reached by showing and not stepping the clock, so its lighting reads are
        // still pending.
        transfer.showLightPreview(0);
        if (state == State::Shown) {
            ASSERT_TRUE(clock.runUntilIdle());
        }
    }
    // Show targets profile 1, so its write is PreviewOfProfile2. LightReadEnds starts a separate
    // lighting read and runs it to the end, which in Reading hands the preview its readings.
    void apply(Event event) {
        switch (event) {
            case Event::Show:
                return transfer.showLightPreview(1);
            case Event::Apply:
                return transfer.applyLightPreview(9, 8, 7);
            case Event::Logo:
                return transfer.switchLogoLight(false);
            case Event::Close:
                return transfer.closeLightPreview();
            case Event::LightReadEnds:
                transfer.startLightRead();
                ASSERT_TRUE(clock.runUntilIdle());
                return;
        }
    }
};

// Profile index 1, sent as 2 because byte 1 carries the index plus one.
const Sent PreviewOfProfile2 = writeOf(0xFF03, {0, 2, 0, 0, 0});
// The release: byte 0 set to 1 and no profile.
const Sent PreviewOff = writeOf(0xFF03, {1, 0, 0, 0, 0});

std::vector<StateCase> stateCases() {
    using E = Event;
    // The three writes that show profile 0's readings: colour, logo 1 and level 2.
    const std::vector<Sent> readingsShown{writeOf(0xFF02, {10, 20, 30, 0, 0}),
                                          writeOf(0xFF01, {1, 0, 0, 0, 0}),
                                          writeOf(0xFF00, {2, 0, 0, 0, 0})};
    // Apply in Shown sends colour and level but no logo write; the level 2 comes from the model.
    // Show from any state restarts the read and goes back to Reading.
    return {
        {State::Off, E::Show, State::Reading, {PreviewOfProfile2}},
        {State::Off, E::Apply, State::Off, {}},
        {State::Off, E::Logo, State::Off, {}},
        {State::Off, E::Close, State::Off, {}},
        {State::Off, E::LightReadEnds, State::Off, {}},
        // Until the readings are in, the colour and the logo light wait.
        {State::Reading, E::Show, State::Reading, {PreviewOfProfile2}},
        {State::Reading, E::Apply, State::Reading, {}},
        {State::Reading, E::Logo, State::Reading, {}},
        {State::Reading, E::Close, State::Off, {PreviewOff}},
        {State::Reading, E::LightReadEnds, State::Shown, readingsShown},
        {State::Shown, E::Show, State::Reading, {PreviewOfProfile2}},
        {State::Shown,
         E::Apply,
         State::Shown,
         {writeOf(0xFF02, {9, 8, 7, 0, 0}), writeOf(0xFF00, {2, 0, 0, 0, 0})}},
        {State::Shown, E::Logo, State::Shown, {writeOf(0xFF01, {0, 0, 0, 0, 0})}},
        {State::Shown, E::Close, State::Off, {PreviewOff}},
        // A later lighting read of its own leaves what the preview shows.
        {State::Shown, E::LightReadEnds, State::Shown, {}},
    };
}

}  // namespace

TEST_P(TransferPreviewStateTest, EventLeadsToTheNextStateAndItsWrites) {
    const StateCase& c = GetParam();
    reach(c.from);
    // An ASSERT that fails inside reach() only returns from reach(), so the test must stop here
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_EQ(transfer.lightPreview().state, c.from);
    // The baseline is taken after reach(), so only the event's own writes are compared.
    const std::size_t sent = keyboard.sent.size();

    apply(c.event);

    EXPECT_EQ(transfer.lightPreview().state, c.next);
    EXPECT_EQ(writesSince(sent), c.writes);
}

INSTANTIATE_TEST_SUITE_P(EveryState, TransferPreviewStateTest, ::testing::ValuesIn(stateCases()));

TEST_F(TransferPreviewTest, ApplyShowsAColourAndTheLevelTheModelHoldsButStoresNoColour) {
    transfer.showLightPreview(3);
    ASSERT_TRUE(clock.runUntilIdle());
    // Changed in the model after the reading, so the level write can be seen to carry the model's
    // value (1) rather than the keyboard's (2).
    model.config.profiles[3].light.level = 1;
    // The copy taken before apply is what proves the colour 200, 100, 50 is shown on the keyboard
    // but never stored in the model.
    const TLightSettings before = model.config.profiles[3].light;
    const std::size_t sent = keyboard.sent.size();

    transfer.applyLightPreview(200, 100, 50);

    EXPECT_EQ(sentSince(sent), (std::vector<Sent>{writeOf(0xFF02, {200, 100, 50, 0, 0}),
                                                  writeOf(0xFF00, {1, 0, 0, 0, 0})}));
    EXPECT_EQ(model.config.profiles[3].light, before);
    EXPECT_EQ(keyboard.device.light().red, 200);
    EXPECT_EQ(keyboard.device.light().level, 1);
}

// Shown while a read-back reads its bindings, the preview waits for the read-back's own lighting
// read, which completes the read-back as before.
TEST_F(TransferPreviewTest, DuringAReadBackItTakesTheReadBacksLightingRead) {
    transfer.startReadBack();
    // Five steps into the binding reads, so the preview arrives while the read-back still has
    // bindings to read.
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == TransferPhase::ReadingBindings; }));
    for (int i = 0; i < 5; ++i) clock.step();

    transfer.showLightPreview(0);
    ASSERT_TRUE(clock.runUntilIdle());

    // Exactly five lighting reads, the last at 0x1F7C: the preview starts no read of its own but
    // is served by the read-back's.
    EXPECT_EQ(lightingReads(), 5u);
    EXPECT_EQ(keyboard.readAddresses().back(), 0x1F7C);
    EXPECT_EQ(transfer.lightPreview().state, State::Shown);
    EXPECT_EQ(readyCalls, 1);
    // The read-back still finishes as usual: one save and one zero store.
    EXPECT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(apFlag.zeroStores, 1);
}

namespace {

struct StopCase {
    const char* what;
    // The action that interrupts the lighting read once its first read has gone out; lightingReads
    // is the total number of lighting reads expected by the end.
    void (*stop)(EmulatedKeyboard&, Transfer&);
    std::size_t lightingReads;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferPreviewStopTest : public TransferPreviewTest,
                                public ::testing::WithParamInterface<StopCase> {};

}  // namespace

// Whatever stops the read it waits for, the preview still gets its readings; nothing that read
// brought is saved.
TEST_P(TransferPreviewStopTest, StillShowsItsReadingsWhenTheReadStops) {
    // With the flag set to 1, keyboardArrived leads into the binding reads the test waits for
    // below.
    transfer.setReadBackFlag(1);
    transfer.keyboardArrived();
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == TransferPhase::ReadingBindings; }));
    transfer.showLightPreview(0);
    // The twenty binding reads, then the first lighting read.
    for (int i = 0; i < 22; ++i) clock.step();
    // These two asserts confirm the stop lands after exactly one lighting read.
    ASSERT_EQ(transfer.phase(), TransferPhase::ReadingLights);
    ASSERT_EQ(lightingReads(), 1u);

    GetParam().stop(keyboard, transfer);
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(transfer.lightPreview().state, State::Shown);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(lightingReads(), GetParam().lightingReads);
    // The read that was stopped is never saved, and nothing is zero-stored, whichever way it
    // stopped.
    EXPECT_TRUE(store.saves.empty());
    EXPECT_EQ(apFlag.zeroStores, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, TransferPreviewStopTest,
    ::testing::Values(
        // The lighting read runs on into nothing.
        StopCase{"keyboard left",
                 [](EmulatedKeyboard& keyboard, Transfer& transfer) {
                     keyboard.device.unplug();
                     transfer.keyboardLeft();
                 },
                 5},
        // The read-back stops; the preview's lighting read starts over at the same pace.
        StopCase{"session disconnected",
                 [](EmulatedKeyboard&, Transfer& transfer) { transfer.sessionDisconnected(); },
                 1 + 5}));

namespace {

struct JobCase {
    const char* what;
    // Starts the competing job; phase is where that job is expected to be right after the call.
    void (*start)(Transfer&);
    TransferPhase phase;
};

void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferPreviewJobTest : public TransferPreviewTest,
                               public ::testing::WithParamInterface<JobCase> {};

}  // namespace

// While another job runs, the preview's writes would fall among its reports: apply and the logo
// light wait until it ends.
TEST_P(TransferPreviewJobTest, IsNotEditableWhileAnotherJobRuns) {
    transfer.showLightPreview(0);
    ASSERT_TRUE(clock.runUntilIdle());
    ASSERT_TRUE(transfer.previewEditable());
    int told = 0;
    // The listener is set only after the preview is shown, so told counts just the competing job's
    // start.
    transfer.setJobsListener([&] { ++told; });

    GetParam().start(transfer);
    ASSERT_EQ(transfer.phase(), GetParam().phase);
    EXPECT_GT(told, 0);
    EXPECT_FALSE(transfer.previewEditable());
    const std::size_t sent = keyboard.sent.size();
    transfer.applyLightPreview(1, 2, 3);
    transfer.switchLogoLight(false);
    // Apply and the logo switch send nothing while the job runs.
    EXPECT_EQ(keyboard.sent.size(), sent);

    ASSERT_TRUE(clock.runUntilIdle());
    // Once the job ends, the preview is editable again.
    EXPECT_TRUE(transfer.previewEditable());
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, TransferPreviewJobTest,
    ::testing::Values(JobCase{"read-back", [](Transfer& job) { job.startReadBack(); },
                              TransferPhase::ReadingKeys},
                      JobCase{"upload", [](Transfer& job) { job.startUpload(); },
                              TransferPhase::WritingKeys},
                      JobCase{"lighting read", [](Transfer& job) { job.startLightRead(); },
                              TransferPhase::ReadingLights},
                      // It reads the lighting anew for the preview, then takes the status step.
                      JobCase{"keyboard back", [](Transfer& job) { job.keyboardArrived(); },
                              TransferPhase::ReadingLights}));

// A keyboard that went away while the preview was closed still gets the release, once, when it
// comes back.
TEST_F(TransferPreviewTest, ClosedWhileTheKeyboardIsAwayReleasesWhenItComesBack) {
    // The keyboard is known to Transfer before the preview opens, so keyboardLeft and
    // keyboardArrived below change Transfer's state.
    transfer.keyboardArrived();
    ASSERT_TRUE(clock.runUntilIdle());
    transfer.showLightPreview(1);
    ASSERT_TRUE(clock.runUntilIdle());
    keyboard.device.unplug();
    transfer.keyboardLeft();
    const std::size_t sent = keyboard.sent.size();

    // Closing with no keyboard sends nothing, yet the state drops to Off at once.
    transfer.closeLightPreview();
    EXPECT_EQ(transfer.lightPreview().state, State::Off);
    EXPECT_EQ(keyboard.sent.size(), sent);

    keyboard.device.plug();
    transfer.keyboardArrived();
    // A second close after the keyboard returns must not add a second release: exactly one
    // PreviewOff is counted, and it is the first write.
    transfer.closeLightPreview();
    ASSERT_TRUE(clock.runUntilIdle());
    const std::vector<Sent> writes = writesSince(sent);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), PreviewOff), 1);
    EXPECT_EQ(writes.front(), PreviewOff);
    EXPECT_EQ(keyboard.device.light().previewProfile, 0);
}

// A keyboard that comes back while the preview is open previews the profile again, and the
// readings of the read-back are shown; one release when the preview closes.
TEST_F(TransferPreviewTest, OpenWhileTheKeyboardLeavesAndComesBackPreviewsAgain) {
    transfer.keyboardArrived();
    ASSERT_TRUE(clock.runUntilIdle());
    transfer.showLightPreview(1);
    ASSERT_TRUE(clock.runUntilIdle());
    ASSERT_EQ(readyCalls, 1);
    keyboard.device.unplug();
    transfer.keyboardLeft();
    keyboard.device.plug();
    const std::size_t sent = keyboard.sent.size();

    transfer.keyboardArrived();
    // The first write after the keyboard returns previews profile index 1 again, before any
    // reading is shown.
    EXPECT_EQ(writesSince(sent).front(), PreviewOfProfile2);
    EXPECT_EQ(transfer.lightPreview().state, State::Reading);
    EXPECT_FALSE(transfer.previewEditable());
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(transfer.lightPreview().state, State::Shown);
    // A second ready call, because the readings come in again after the return.
    EXPECT_EQ(readyCalls, 2);
    EXPECT_TRUE(transfer.previewEditable());

    transfer.closeLightPreview();
    const std::vector<Sent> writes = writesSince(sent);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), PreviewOff), 1);
    // The single release is the last write, sent only at close.
    EXPECT_EQ(writes.back(), PreviewOff);
}

// Lighting the user changed and has not uploaded stays in both copies whatever a read brings;
// once uploaded, the keyboard's readings count again.
TEST_F(TransferPreviewTest, AReadKeepsLightingNotUploadedYet) {
    // Every lighting byte is 7, so a profile the user did not change reads as 7, 7, 7, logo 1 and
    // level 3 (7 held as 3).
    setDeviceBytes(map::LightingStart, std::vector<std::uint8_t>(map::LightingSize, 7));
    const TLightSettings chosen{40, 50, 60, 0, 1, {}};
    session.selectProfile(2);
    // Storing the light for profile 2 marks it unsaved, and that is what the read below must
    // respect.
    session.storeLight(2, chosen);

    transfer.showLightPreview(2);
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(model.config.profiles[2].light, chosen);
    // Profile 2's bytes, offsets 10 to 14 of lightBytes, also keep the chosen values rather than
    // the 7s read.
    EXPECT_EQ(
        std::vector<std::uint8_t>(model.lightBytes.begin() + 10, model.lightBytes.begin() + 15),
        (std::vector<std::uint8_t>{40, 50, 60, 0, 1}));
    EXPECT_EQ(model.config.profiles[1].light, (TLightSettings{7, 7, 7, 1, 3, {}}));
    // The keyboard previews what the model holds.
    EXPECT_EQ(keyboard.device.light(), (stormemu::LightState{40, 50, 60, 0, 1, 3}));
    transfer.closeLightPreview();

    // The upload writes the chosen lighting to the keyboard and clears the unsaved mark.
    transfer.startUpload();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_FALSE(session.lightUnsaved(2));
    EXPECT_EQ(deviceBytes(map::lightingAddress(2), 5), (Bytes{40, 50, 60, 0, 1}));
    // After the upload, new bytes on the keyboard are taken by the next read, since nothing is
    // unsaved any more.
    setDeviceBytes(map::lightingAddress(2), {1, 2, 3, 1, 2});
    transfer.startLightRead();
    ASSERT_TRUE(clock.runUntilIdle());
    EXPECT_EQ(model.config.profiles[2].light, (TLightSettings{1, 2, 3, 1, 2, {}}));
}
