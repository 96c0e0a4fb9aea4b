// Every phase of a transfer meets every event from outside it: what phase follows, what goes to
// the keyboard and the store at once, and what the view shows.
#include <gtest/gtest.h>

#include <vector>

#include "TransferFixture.h"
#include "TransferPhaseName.h"

using namespace stormcrest::core;
using Phase = TransferPhase;

namespace {

enum class Event {
    KeyboardLeft,
    SessionDisconnected,
    StrayFromAnotherProduct,
    StrayFromAnotherCollection,
    StrayForAnotherAddress,
    KeyboardArrived,
    SessionConnected,
    StatusChanged,
    LightReadAsked,
    UploadAsked,
};

struct Outcome {
    Phase next;
    std::size_t reports;
    std::size_t saves;
    int loads;
    bool locked;
    bool progressShown;
    bool noticeShown;
};

struct PhaseCase {
    Phase start;
    Event event;
    Outcome expected;
};

const char* nameOf(Event event) {
    switch (event) {
        case Event::KeyboardLeft:
            return "KeyboardLeft";
        case Event::SessionDisconnected:
            return "SessionDisconnected";
        case Event::StrayFromAnotherProduct:
            return "StrayFromAnotherProduct";
        case Event::StrayFromAnotherCollection:
            return "StrayFromAnotherCollection";
        case Event::StrayForAnotherAddress:
            return "StrayForAnotherAddress";
        case Event::KeyboardArrived:
            return "KeyboardArrived";
        case Event::SessionConnected:
            return "SessionConnected";
        case Event::StatusChanged:
            return "StatusChanged";
        case Event::LightReadAsked:
            return "LightReadAsked";
        case Event::UploadAsked:
            return "UploadAsked";
    }
    return "?";
}

void PrintTo(const PhaseCase& c, std::ostream* out) {
    *out << phaseName(c.start) << " meets " << nameOf(c.event);
}

// How each phase is reached with the keyboard present, and what the view shows then.
struct Start {
    Phase phase;
    bool readBackFlag;
    int stepsInto;  // ticks run once the phase began, so that it is under way
    bool locked;
    bool progressShown;
};

const Start Starts[] = {
    {Phase::Idle, false, 0, false, false},
    {Phase::QueryingStatus, false, 0, false, false},
    {Phase::WaitingForReadBack, true, 0, true, true},
    {Phase::ReadingKeys, true, 100, true, true},
    {Phase::ReadingBindings, true, 5, false, false},
    {Phase::ReadingLights, true, 2, false, false},
    {Phase::WritingKeys, false, 20, false, true},
    {Phase::ResettingProfile, false, 20, false, true},
    {Phase::WritingLights, false, 0, false, false},
};

const Start& startOf(Phase phase) {
    for (const Start& start : Starts) {
        if (start.phase == phase) return start;
    }
    return Starts[0];
}

// A stray report changes nothing, whatever the phase.
std::vector<PhaseCase> strays() {
    std::vector<PhaseCase> cases;
    for (const Start& s : Starts) {
        for (Event event : {Event::StrayFromAnotherProduct, Event::StrayFromAnotherCollection,
                            Event::StrayForAnotherAddress}) {
            cases.push_back({s.phase, event, {s.phase, 0, 0, 0, s.locked, s.progressShown, false}});
        }
    }
    return cases;
}

std::vector<PhaseCase> cases() {
    using E = Event;
    std::vector<PhaseCase> table = {
        // The keyboard going away stops the key area, the status step and the pause before a
        // read-back; binding and lighting steps run on into nothing; a reset stops with its key
        // area, before its own last step.
        {Phase::Idle, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::QueryingStatus, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::WaitingForReadBack, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::ReadingKeys, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::ReadingBindings,
         E::KeyboardLeft,
         {Phase::ReadingBindings, 0, 0, 0, true, false, true}},
        {Phase::ReadingLights, E::KeyboardLeft, {Phase::ReadingLights, 0, 0, 0, true, false, true}},
        {Phase::WritingKeys, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::ResettingProfile, E::KeyboardLeft, {Phase::Idle, 0, 0, 0, true, false, true}},
        {Phase::WritingLights, E::KeyboardLeft, {Phase::WritingLights, 0, 0, 0, true, false, true}},
        // A disconnected session stops the read-back at whatever step it is, the pause before
        // it included; uploads, resets and the status step run on. The progress closes.
        {Phase::Idle, E::SessionDisconnected, {Phase::Idle, 0, 0, 0, false, false, false}},
        {Phase::QueryingStatus,
         E::SessionDisconnected,
         {Phase::QueryingStatus, 0, 0, 0, false, false, false}},
        {Phase::WaitingForReadBack,
         E::SessionDisconnected,
         {Phase::Idle, 0, 0, 0, true, false, false}},
        {Phase::ReadingKeys, E::SessionDisconnected, {Phase::Idle, 0, 0, 0, true, false, false}},
        {Phase::ReadingBindings,
         E::SessionDisconnected,
         {Phase::Idle, 0, 0, 0, false, false, false}},
        {Phase::ReadingLights, E::SessionDisconnected, {Phase::Idle, 0, 0, 0, false, false, false}},
        {Phase::WritingKeys,
         E::SessionDisconnected,
         {Phase::WritingKeys, 0, 0, 0, false, false, false}},
        {Phase::ResettingProfile,
         E::SessionDisconnected,
         {Phase::ResettingProfile, 0, 0, 0, false, false, false}},
        {Phase::WritingLights,
         E::SessionDisconnected,
         {Phase::WritingLights, 0, 0, 0, false, false, false}},
        // An arrival asks for the status step, cancels a pending read-back, and either locks and
        // shows the progress (read-back due) or loads the store file.
        {Phase::Idle, E::KeyboardArrived, {Phase::QueryingStatus, 0, 0, 1, false, false, false}},
        {Phase::QueryingStatus,
         E::KeyboardArrived,
         {Phase::QueryingStatus, 0, 0, 1, false, false, false}},
        {Phase::WaitingForReadBack,
         E::KeyboardArrived,
         {Phase::QueryingStatus, 0, 0, 0, true, true, false}},
        {Phase::ReadingKeys, E::KeyboardArrived, {Phase::ReadingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingBindings,
         E::KeyboardArrived,
         {Phase::ReadingBindings, 0, 0, 1, false, false, false}},
        {Phase::ReadingLights,
         E::KeyboardArrived,
         {Phase::ReadingLights, 0, 0, 1, false, false, false}},
        {Phase::WritingKeys, E::KeyboardArrived, {Phase::WritingKeys, 0, 0, 1, false, true, false}},
        {Phase::ResettingProfile,
         E::KeyboardArrived,
         {Phase::ResettingProfile, 0, 0, 1, false, true, false}},
        {Phase::WritingLights,
         E::KeyboardArrived,
         {Phase::WritingLights, 0, 0, 1, false, false, false}},
        // A connected session with the keyboard present locks, shows the progress and asks for
        // the status step, which will read back.
        {Phase::Idle, E::SessionConnected, {Phase::QueryingStatus, 0, 0, 0, true, true, false}},
        {Phase::QueryingStatus,
         E::SessionConnected,
         {Phase::QueryingStatus, 0, 0, 0, true, true, false}},
        {Phase::WaitingForReadBack,
         E::SessionConnected,
         {Phase::WaitingForReadBack, 0, 0, 0, true, true, false}},
        {Phase::ReadingKeys, E::SessionConnected, {Phase::ReadingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingBindings,
         E::SessionConnected,
         {Phase::ReadingBindings, 0, 0, 0, true, true, false}},
        {Phase::ReadingLights,
         E::SessionConnected,
         {Phase::ReadingLights, 0, 0, 0, true, true, false}},
        {Phase::WritingKeys, E::SessionConnected, {Phase::WritingKeys, 0, 0, 0, true, true, false}},
        {Phase::ResettingProfile,
         E::SessionConnected,
         {Phase::ResettingProfile, 0, 0, 0, true, true, false}},
        {Phase::WritingLights,
         E::SessionConnected,
         {Phase::WritingLights, 0, 0, 0, true, true, false}},
        // A change on the keyboard asks for the status step; a step already due keeps its time.
        {Phase::Idle, E::StatusChanged, {Phase::QueryingStatus, 0, 0, 0, false, false, false}},
        {Phase::QueryingStatus,
         E::StatusChanged,
         {Phase::QueryingStatus, 0, 0, 0, false, false, false}},
        {Phase::WaitingForReadBack,
         E::StatusChanged,
         {Phase::WaitingForReadBack, 0, 0, 0, true, true, false}},
        {Phase::ReadingKeys, E::StatusChanged, {Phase::ReadingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingBindings,
         E::StatusChanged,
         {Phase::ReadingBindings, 0, 0, 0, false, false, false}},
        {Phase::ReadingLights,
         E::StatusChanged,
         {Phase::ReadingLights, 0, 0, 0, false, false, false}},
        {Phase::WritingKeys, E::StatusChanged, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::ResettingProfile,
         E::StatusChanged,
         {Phase::ResettingProfile, 0, 0, 0, false, true, false}},
        {Phase::WritingLights,
         E::StatusChanged,
         {Phase::WritingLights, 0, 0, 0, false, false, false}},
        // A lighting read runs beside the status step, the pause before a read-back and the
        // writes; during a read-back it is the read-back's own, which follows its bindings.
        {Phase::Idle, E::LightReadAsked, {Phase::ReadingLights, 0, 0, 0, false, false, false}},
        {Phase::QueryingStatus,
         E::LightReadAsked,
         {Phase::ReadingLights, 0, 0, 0, false, false, false}},
        {Phase::WaitingForReadBack,
         E::LightReadAsked,
         {Phase::ReadingLights, 0, 0, 0, true, true, false}},
        {Phase::ReadingKeys, E::LightReadAsked, {Phase::ReadingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingBindings,
         E::LightReadAsked,
         {Phase::ReadingBindings, 0, 0, 0, false, false, false}},
        {Phase::ReadingLights,
         E::LightReadAsked,
         {Phase::ReadingLights, 0, 0, 0, false, false, false}},
        {Phase::WritingKeys, E::LightReadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::ResettingProfile,
         E::LightReadAsked,
         {Phase::ResettingProfile, 0, 0, 0, false, true, false}},
        {Phase::WritingLights,
         E::LightReadAsked,
         {Phase::WritingLights, 0, 0, 0, false, false, false}},
        // An upload waits for nothing but the status step; it starts over a key area under way,
        // and a reset under way still clears its bindings after it.
        {Phase::Idle, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::QueryingStatus,
         E::UploadAsked,
         {Phase::QueryingStatus, 0, 0, 0, false, false, false}},
        {Phase::WaitingForReadBack,
         E::UploadAsked,
         {Phase::WritingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingKeys, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, true, true, false}},
        {Phase::ReadingBindings, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::ReadingLights, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::WritingKeys, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
        {Phase::ResettingProfile,
         E::UploadAsked,
         {Phase::ResettingProfile, 0, 0, 0, false, true, false}},
        {Phase::WritingLights, E::UploadAsked, {Phase::WritingKeys, 0, 0, 0, false, true, false}},
    };
    const auto more = strays();
    table.insert(table.end(), more.begin(), more.end());
    return table;
}

class TransferPhaseTest : public TransferFixture, public ::testing::WithParamInterface<PhaseCase> {
  protected:
    void reach(const Start& start) {
        transfer.setReadBackFlag(start.readBackFlag ? 1 : 0);
        transfer.keyboardArrived();
        if (start.phase == Phase::QueryingStatus) return;
        if (!start.readBackFlag) {
            ASSERT_TRUE(clock.runUntilIdle());
            if (start.phase == Phase::ResettingProfile) transfer.resetProfile();
            if (start.phase == Phase::WritingKeys || start.phase == Phase::WritingLights) {
                transfer.startUpload();
            }
        }
        ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == start.phase; }));
        for (int i = 0; i < start.stepsInto; ++i) clock.step();
        ASSERT_EQ(transfer.phase(), start.phase);
        ASSERT_EQ(view.locked, start.locked);
        ASSERT_EQ(progress.visible, start.progressShown);
    }

    void apply(Event event) {
        // Shaped as the reply to the last read, which has been answered already.
        const std::uint16_t address = keyboard.readAddresses().empty()
                                          ? MemoryMap::KeyAreaStart
                                          : keyboard.readAddresses().back();
        Input stray{shared::KeyboardProductId,
                    ReadCollection,
                    {4, static_cast<std::uint8_t>(address & 0xFF),
                     static_cast<std::uint8_t>(address >> 8), 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};
        switch (event) {
            case Event::KeyboardLeft:
                keyboard.device.unplug();
                return transfer.keyboardLeft();
            case Event::SessionDisconnected:
                return transfer.sessionDisconnected();
            case Event::StrayFromAnotherProduct:
                stray.productId = shared::KeyboardProductId + 1;
                return deliver(stray);
            case Event::StrayFromAnotherCollection:
                stray.source = WriteCollection;
                return deliver(stray);
            case Event::StrayForAnotherAddress:
                // Below the key area: never read, never stored.
                stray.bytes[1] = 3;
                stray.bytes[2] = 0;
                return deliver(stray);
            case Event::KeyboardArrived:
                return transfer.keyboardArrived();
            case Event::SessionConnected:
                return transfer.sessionConnected();
            case Event::StatusChanged:
                return deliver({shared::KeyboardProductId, NoticeCollection, {2, 0, 4}});
            case Event::LightReadAsked:
                return transfer.startLightRead();
            case Event::UploadAsked:
                return transfer.startUpload();
        }
    }
};

}  // namespace

TEST_P(TransferPhaseTest, EventLeadsToTheNextPhaseAndItsResults) {
    const PhaseCase& c = GetParam();
    reach(startOf(c.start));
    if (HasFatalFailure()) return;
    const std::size_t sent = keyboard.sent.size();
    const std::size_t saves = store.saves.size();
    const int loads = store.loads;

    apply(c.event);

    EXPECT_EQ(transfer.phase(), c.expected.next) << phaseName(transfer.phase());
    EXPECT_EQ(keyboard.sent.size() - sent, c.expected.reports);
    EXPECT_EQ(store.saves.size() - saves, c.expected.saves);
    EXPECT_EQ(store.loads - loads, c.expected.loads);
    EXPECT_EQ(view.locked, c.expected.locked);
    EXPECT_EQ(progress.visible, c.expected.progressShown);
    EXPECT_EQ(view.noticeShown, c.expected.noticeShown);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, TransferPhaseTest, ::testing::ValuesIn(cases()));
