// The store file on disk through every phase of every job: whatever stops a job leaves the file
// as it was, even with replies still arriving and paced steps still running after the stop; a
// job that completes saves what it brought.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ReadBackFixture.h"
#include "StoreFileOnDisk.h"
#include "TempFolder.h"
#include "TransferPhaseName.h"

using namespace stormcrest::core;
using Phase = TransferPhase;

namespace {

enum class Job { Upload, Reset, ReadBack, LightRead };
enum class Event { KeyboardLeft, SessionDisconnected };

enum class Disk {
    Untouched,     // as before the job began
    AsAtTheEvent,  // a save point the job passed before the event, nothing after
    Saved,         // the job completed: the file holds the model as the job left it
};

const char* nameOf(Job job) {
    switch (job) {
        case Job::Upload:
            return "upload";
        case Job::Reset:
            return "reset";
        case Job::ReadBack:
            return "read-back";
        case Job::LightRead:
            return "lighting read";
    }
    return "?";
}

struct StopCase {
    Job job;
    Phase phase;
    int stepsInto;     // ticks run once the phase began
    bool lateReplies;  // one tick more, whose replies arrive only after the event
    Event event;
    Disk expected;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << nameOf(c.job) << " " << phaseName(c.phase)
         << (c.event == Event::KeyboardLeft ? " keyboard left" : " session disconnected");
}

std::vector<StopCase> stopCases() {
    using E = Event;
    using D = Disk;
    return {
        {Job::Upload, Phase::WritingKeys, 20, true, E::KeyboardLeft, D::Untouched},
        {Job::Upload, Phase::WritingLights, 0, true, E::KeyboardLeft, D::Untouched},
        // A disconnected session does not stop an upload: it runs on to its end.
        {Job::Upload, Phase::WritingKeys, 20, true, E::SessionDisconnected, D::Saved},
        {Job::Upload, Phase::WritingLights, 0, true, E::SessionDisconnected, D::Saved},
        // The reset saves once its key area is written, again at its end.
        {Job::Reset, Phase::ResettingProfile, 20, true, E::KeyboardLeft, D::Untouched},
        {Job::Reset, Phase::WritingLights, 0, true, E::KeyboardLeft, D::AsAtTheEvent},
        {Job::Reset, Phase::ResettingProfile, 20, true, E::SessionDisconnected, D::Saved},
        {Job::Reset, Phase::WritingLights, 0, true, E::SessionDisconnected, D::Saved},
        // The read-back saves nothing until its lighting is in.
        {Job::ReadBack, Phase::QueryingStatus, 0, false, E::KeyboardLeft, D::Untouched},
        {Job::ReadBack, Phase::WaitingForReadBack, 0, false, E::KeyboardLeft, D::Untouched},
        {Job::ReadBack, Phase::ReadingKeys, 100, true, E::KeyboardLeft, D::Untouched},
        {Job::ReadBack, Phase::ReadingBindings, 5, true, E::KeyboardLeft, D::Untouched},
        {Job::ReadBack, Phase::ReadingLights, 2, true, E::KeyboardLeft, D::Untouched},
        // Without a session the status step reads nothing back, and a read-back stops at
        // whatever step it is, the pause before it included.
        {Job::ReadBack, Phase::QueryingStatus, 0, false, E::SessionDisconnected, D::Untouched},
        {Job::ReadBack, Phase::WaitingForReadBack, 0, false, E::SessionDisconnected, D::Untouched},
        {Job::ReadBack, Phase::ReadingKeys, 100, true, E::SessionDisconnected, D::Untouched},
        {Job::ReadBack, Phase::ReadingBindings, 5, true, E::SessionDisconnected, D::Untouched},
        {Job::ReadBack, Phase::ReadingLights, 2, true, E::SessionDisconnected, D::Untouched},
        {Job::LightRead, Phase::ReadingLights, 2, true, E::KeyboardLeft, D::Untouched},
        {Job::LightRead, Phase::ReadingLights, 2, true, E::SessionDisconnected, D::Saved},
    };
}

// A store file on disk that differs from the keyboard in every part a job moves.
class StoreOnDiskFixture : public ReadBackFixture {
  protected:
    StoreOnDiskFixture() { store.passOnTo = &disk; }

    void SetUp() override {
        ReadBackFixture::SetUp();
        fillModel();
        model.lightBytes.fill(0x42);
        disk.saveStore(stormcrest::core::StoreChange::ReadBack);
        before = disk.bytes();
    }

    // The job begun, with the program as it stands before it.
    void begin(Job job) {
        transfer.setReadBackFlag(job == Job::ReadBack ? 1 : 0);
        transfer.keyboardArrived();
        if (job == Job::ReadBack) return;
        ASSERT_TRUE(clock.runUntilIdle());
        ASSERT_EQ(StoreFileOnDisk::bytesOf(model), before) << "the arrival loads the file";
        // An edit since, so that a save shows.
        model.slot({2, 3}).keyRecord.bytes[0] ^= 0x5A;
        session.selectProfile(2);
        if (job == Job::Upload) transfer.startUpload();
        if (job == Job::Reset) transfer.resetProfile();
        if (job == Job::LightRead) transfer.startLightRead();
    }

    void expectSaved(const char* what) {
        EXPECT_EQ(disk.bytes(), StoreFileOnDisk::bytesOf(model)) << what;
        EXPECT_NE(disk.bytes(), before) << what;
    }

    testsupport::TempFolder temp;
    StoreFileOnDisk disk{model, temp / "KFile.ZN3"};
    std::string before;
};

void apply(Event event, EmulatedKeyboard& keyboard, Transfer& transfer) {
    if (event == Event::SessionDisconnected) return transfer.sessionDisconnected();
    keyboard.device.unplug();
    transfer.keyboardLeft();
}

class TransferStoppedTest : public StoreOnDiskFixture,
                            public ::testing::WithParamInterface<StopCase> {
  protected:
    void reach(const StopCase& c) {
        begin(c.job);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == c.phase; }));
        for (int i = 0; i < c.stepsInto; ++i) clock.step();
        // A tick whose replies are still on their way when the event comes.
        if (c.lateReplies) transfer.advance(*transfer.nextTick());
        ASSERT_EQ(transfer.phase(), c.phase);
    }
};

}  // namespace

TEST_P(TransferStoppedTest, StoreFileChangesOnlyWhenTheJobCompletes) {
    const StopCase& c = GetParam();
    reach(c);
    if (HasFatalFailure()) return;
    const std::string atEvent = disk.bytes();

    apply(c.event, keyboard, transfer);
    deliverReplies();
    ASSERT_TRUE(clock.runUntilIdle());

    switch (c.expected) {
        case Disk::Untouched:
            EXPECT_EQ(atEvent, before);
            EXPECT_EQ(disk.bytes(), before);
            break;
        case Disk::AsAtTheEvent:
            EXPECT_NE(atEvent, before);
            EXPECT_EQ(disk.bytes(), atEvent);
            break;
        case Disk::Saved:
            expectSaved("completed after the event");
            break;
    }
    // The flag says the file is current exactly when a read-back's save reached it.
    const bool readBackSaved = c.job == Job::ReadBack && c.expected == Disk::Saved;
    EXPECT_EQ(apFlag.zeroStores, readBackSaved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, TransferStoppedTest, ::testing::ValuesIn(stopCases()));

namespace {

struct CompletedCase {
    Job job;
    std::size_t saves;
    StoreChange why;  // what each save says replaced the file
};

void PrintTo(const CompletedCase& c, std::ostream* out) {
    *out << nameOf(c.job);
}

class TransferCompletedTest : public StoreOnDiskFixture,
                              public ::testing::WithParamInterface<CompletedCase> {};

}  // namespace

TEST_P(TransferCompletedTest, SavesWhatTheJobBrought) {
    const CompletedCase& c = GetParam();
    begin(c.job);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clock.runUntilIdle());

    expectSaved(nameOf(c.job));
    EXPECT_EQ(store.saves.size(), c.saves);
    for (const auto& save : store.saves) EXPECT_EQ(save.why, c.why);
    EXPECT_EQ(apFlag.zeroStores, c.job == Job::ReadBack ? 1 : 0);
}

// The reset saves when its key area is written and when its lighting is; the reads save once,
// at their end.
INSTANTIATE_TEST_SUITE_P(EachJob, TransferCompletedTest,
                         ::testing::Values(CompletedCase{Job::Upload, 1, StoreChange::Upload},
                                           CompletedCase{Job::Reset, 2, StoreChange::Reset},
                                           CompletedCase{Job::ReadBack, 1, StoreChange::ReadBack},
                                           CompletedCase{Job::LightRead, 1, StoreChange::Load}));

namespace {

class TransferStrayAfterStopTest : public StoreOnDiskFixture,
                                   public ::testing::WithParamInterface<Event> {};

}  // namespace

// The key area stopped halfway leaves the model part read (or cleared): a binding reply that
// comes later is taken, but does not save that model.
TEST_P(TransferStrayAfterStopTest, BindingReplyAfterAStoppedKeyReadIsNotSaved) {
    begin(Job::ReadBack);
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == Phase::ReadingKeys; }));
    for (int i = 0; i < 100; ++i) clock.step();

    apply(GetParam(), keyboard, transfer);
    deliver({shared::KeyboardProductId,
             ReadCollection,
             {4, 0x45, 0x1F, KeyCodeTable::deviceCode(28), 0, 0, 0, 0}});
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(model.bindings[5], 28);
    EXPECT_EQ(disk.bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Events, TransferStrayAfterStopTest,
                         ::testing::Values(Event::KeyboardLeft, Event::SessionDisconnected));

// What a lighting read's save says replaced the file: the backlight preview's read, or the read
// a profile file's load starts, also when that one joins the preview's.
TEST_F(StoreOnDiskFixture, LightingReadsSayWhoseSaveItIs) {
    transfer.setReadBackFlag(0);
    transfer.keyboardArrived();
    ASSERT_TRUE(clock.runUntilIdle());
    struct Row {
        const char* what;
        std::function<void()> start;
        StoreChange why;
    };
    for (const Row& row : {
             Row{"preview", [&] { transfer.showLightPreview(1); }, StoreChange::LightRead},
             Row{"load",
                 [&] {
                     transfer.closeLightPreview();
                     transfer.startLightRead();
                 },
                 StoreChange::Load},
             Row{"load joining the preview's read",
                 [&] {
                     transfer.showLightPreview(2);
                     transfer.startLightRead();
                 },
                 StoreChange::Load},
         }) {
        store.saves.clear();
        row.start();
        ASSERT_TRUE(clock.runUntilIdle()) << row.what;
        ASSERT_FALSE(store.saves.empty()) << row.what;
        EXPECT_EQ(store.saves.back().why, row.why) << row.what;
    }
}
