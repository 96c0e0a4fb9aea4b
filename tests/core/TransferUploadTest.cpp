/*
 * Checks how a transfer uploads the selected profile to an emulated keyboard, with a fake clock
 * driving it until idle. The expected traffic is rebuilt from the model in send order: five-byte
 * writes over the profile's key area, overlapping binding writes, one lighting write and one fixed
 * closing write. Other tests check the progress steps, uploads and resets that are ignored or
 * refused and leave everything as it was, and a keyboard unplugged partway through the key writes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TransferFixture.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;
using Sent = EmulatedKeyboard::Sent;

namespace {

// One row per profile: firstAddress and lastAddress are the addresses of key writes 0 and 114, and
// bindingWrites is 5 for profiles 0 to 3 and 4 for profile 4.
struct UploadCase {
    std::int16_t profile;
    std::uint16_t firstAddress;  // of the key-area writes
    std::uint16_t lastAddress;
    std::size_t bindingWrites;
};

// gtest calls this to name the parameter in failure output, so a failing row reads as its profile
// index.
void PrintTo(const UploadCase& c, std::ostream* out) {
    *out << "profile index " << c.profile;
}

class TransferUploadTest : public TransferFixture,
                           public ::testing::WithParamInterface<UploadCase> {
  protected:
    // The key area as the upload must leave it for profile p: its 14 records, then the first
    // byte of the next profile as the model holds it (0 past the key area: nothing was read).
    Bytes expectedProfileArea(std::size_t p) const {
        Bytes area;
        for (std::size_t s = 0; s < SlotCount; ++s) {
            const auto& record = model.slot({p, s}).keyRecord.bytes;
            area.insert(area.end(), record.begin(), record.end());
        }
        // The check fails only for the last profile, index 4 in the rows below, which has no next
        // profile to take the byte from.
        area.push_back(p + 1 < ProfileCount ? model.slot({p + 1, 0}).keyRecord.bytes[0] : 0);
        return area;
    }
    // Entries past the end of the model's binding list count as code 0, so the last profile's
    // windows can reach past the list.
    std::uint8_t bindingCode(std::size_t entry) const {
        return entry < model.bindings.size() ? KeyCodeTable::deviceCode(model.bindings[entry]) : 0;
    }
    // Lists the reports in the order the upload must send them. The key area goes out in 5-byte
    // chunks at the profile's address plus 0, 5, 10 and so on, which gives 115 writes for each
    // profile in the rows below.
    std::vector<Sent> expectedReports(std::size_t p, std::size_t bindingWrites) const {
        std::vector<Sent> expected;
        const Bytes area = expectedProfileArea(p);
        for (std::size_t offset = 0; offset < map::ProfileAreaSize; offset += 5) {
            CommandReport::Data data{};
            std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(offset), 5, data.begin());
            expected.push_back(
                {WriteCollection,
                 CommandReport::write(static_cast<std::uint16_t>(map::profileAddress(p) + offset),
                                      data)});
        }
        // Binding write i covers entries 4p+i through 4p+i+4, so consecutive windows overlap and
        // move by one entry each: for p = 1 with 5 writes, the first covers entries 4..8 and the
        // last covers 8..12.
        for (std::size_t i = 0; i < bindingWrites; ++i) {
            CommandReport::Data data{};
            for (std::size_t j = 0; j < 5; ++j) data[j] = bindingCode(4 * p + i + j);
            expected.push_back(
                {WriteCollection, CommandReport::write(map::bindingAddress(p, i), data)});
        }
        // The lighting goes out as a single write of red, green, blue, logo and level, narrowed to
        // bytes.
        const TLightSettings& light = model.config.profiles[p].light;
        expected.push_back(
            {WriteCollection,
             CommandReport::write(
                 map::lightingAddress(p),
                 {static_cast<std::uint8_t>(light.red), static_cast<std::uint8_t>(light.green),
                  static_cast<std::uint8_t>(light.blue), light.logo, light.level})});
        // This closing write is the same for every profile and always comes last.
        expected.push_back({WriteCollection, CommandReport::write(0xFF03, {1, 0, 0, 0, 0})});
        return expected;
    }
};

}  // namespace

TEST_P(TransferUploadTest, SendsTheProfileBindingsAndLightingInOrderAndSaves) {
    const UploadCase& c = GetParam();
    const auto p = static_cast<std::size_t>(c.profile);
    fillModel();
    session.selectProfile(static_cast<std::size_t>(c.profile));
    // The edit marks the session modified, so the test can show that starting the upload clears
    // the flag.
    session.profileFileLoaded();  // any edit
    const std::vector<Sent> expected = expectedReports(p, c.bindingWrites);

    transfer.startUpload();
    EXPECT_EQ(transfer.phase(), TransferPhase::WritingKeys);
    EXPECT_TRUE(progress.visible && progress.blocking);
    EXPECT_EQ(progress.caption, 34);
    // The modified flag is already cleared at the start, before any write has gone out.
    EXPECT_FALSE(session.modified());
    // runUntilIdle steps the fake clock until no work is left and fails the test if that never
    // happens.
    ASSERT_TRUE(clock.runUntilIdle());

    // The count is 115 key writes, then the binding writes, then the lighting write and the
    // closing write.
    ASSERT_EQ(keyboard.sent.size(), 115 + c.bindingWrites + 2);
    EXPECT_EQ(keyboard.sent, expected);
    EXPECT_EQ(keyboard.sent.front().report.address(), c.firstAddress);
    EXPECT_EQ(keyboard.sent[114].report.address(), c.lastAddress);
    EXPECT_EQ(store.saves.size(), 1u);
    EXPECT_FALSE(progress.visible);
    EXPECT_FALSE(view.locked);
    // Each slot of the profile gets one write to the launch-path store.
    EXPECT_EQ(launchPaths.writes.size(), SlotCount);
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
}

TEST_P(TransferUploadTest, KeyboardMemoryHoldsTheProfileAndNothingElseChanges) {
    const UploadCase& c = GetParam();
    const auto p = static_cast<std::size_t>(c.profile);
    fillModel();
    // Filling the device's key area with noise first means a byte the upload never writes cannot
    // match the model by chance.
    scrambleDeviceKeyArea();
    session.selectProfile(static_cast<std::size_t>(c.profile));
    // What the upload may change: the profile's area with its spilled byte, the bindings its
    // writes cover, its lighting.
    auto expected = keyboard.device.memory();
    const Bytes area = expectedProfileArea(p);
    std::copy(area.begin(), area.end(), expected.begin() + map::profileAddress(p));
    // The range from 4p to 4p + bindingWrites + 3 is the union of the overlapping binding windows:
    // entries 16..23 for profile 4 with its 4 writes.
    for (std::size_t e = 4 * p; e < 4 * p + c.bindingWrites + 4; ++e) {
        expected[map::BindingsStart + e] = bindingCode(e);
    }
    const TLightSettings& light = model.config.profiles[p].light;
    const Bytes lighting{static_cast<std::uint8_t>(light.red),
                         static_cast<std::uint8_t>(light.green),
                         static_cast<std::uint8_t>(light.blue), light.logo, light.level};
    std::copy(lighting.begin(), lighting.end(), expected.begin() + map::lightingAddress(p));

    transfer.startUpload();
    ASSERT_TRUE(clock.runUntilIdle());

    for (std::size_t s = 0; s < SlotCount; ++s) {
        const auto& record = model.slot({p, s}).keyRecord.bytes;
        EXPECT_EQ(deviceBytes(map::keyRecordAddress(p, s), TKeyRecord::Size),
                  Bytes(record.begin(), record.end()))
            << "slot " << s;
    }
    // Comparing the whole memory also catches stray writes outside the profile, its bindings and
    // its lighting.
    EXPECT_TRUE(keyboard.device.memory() == expected);
}

// Each profile's first key write is at 4 + 574·p and its last at first + 570. For example, profile
// 2 starts at 1152 and its last write lands at 1722.
INSTANTIATE_TEST_SUITE_P(EachProfile, TransferUploadTest,
                         ::testing::Values(UploadCase{0, 4, 574, 5}, UploadCase{1, 578, 1148, 5},
                                           UploadCase{2, 1152, 1722, 5},
                                           UploadCase{3, 1726, 2296, 5},
                                           UploadCase{4, 2300, 2870, 4}));

using TransferUploadProgressTest = TransferFixture;

// Each progress step reports the bytes written before that write. The total is 574, the key-record
// bytes, even though the 115 writes span 575.
TEST_F(TransferUploadProgressTest, EachWriteReportsTheBytesWrittenBeforeIt) {
    session.selectProfile(3);
    transfer.startUpload();
    EXPECT_EQ(progress.job, TransferJob::Upload);
    EXPECT_EQ(progress.total, 574);

    // The clock runs only until the key phase ends, so the later binding and lighting writes add
    // no steps here.
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() != TransferPhase::WritingKeys; }));

    std::vector<int> expected;
    // This gives 0, 5, … 570, one step for each of the 115 key writes.
    for (int done = 0; done < 574; done += 5) expected.push_back(done);
    EXPECT_EQ(progress.steps, expected);
    EXPECT_EQ(progress.finished, std::vector<TransferJob>{TransferJob::Upload});
}

using TransferUploadRefusedTest = TransferFixture;

// Ignored while the start-up step is due or without the shared folder, as ever; refused, the
// user told why, when the upload could not keep the launch-path file or the store file in step.
TEST_F(TransferUploadRefusedTest, NothingHappensWhileStartUpIsPendingOrWithoutSharedFolder) {
    // A row gives the conditions for one attempt and the refusal the view should show. nullopt
    // means the upload is ignored without telling the user.
    struct Row {
        const char* what;
        bool statusStepPending;
        bool folderFound;
        bool launchPathsStored;
        bool storeReplaceable;
        std::optional<UploadRefusal> refusal;
    };
    for (const Row& row : {
             Row{"start-up pending", true, true, true, true, std::nullopt},
             Row{"no shared folder", false, false, true, true, std::nullopt},
             Row{"launch paths cannot be written", false, true, false, true,
                 UploadRefusal::LaunchPaths},
             Row{"store file cannot be replaced", false, true, true, false,
                 UploadRefusal::StoreFile},
         }) {
        SCOPED_TRACE(row.what);
        // Draining the clock first keeps work left over from the previous row out of this row's
        // records.
        ASSERT_TRUE(clock.runUntilIdle());
        keyboard.sent.clear();
        launchPaths.writes.clear();
        view.refusals.clear();
        // The keyboard's notice of a change on it asks for the status step.
        if (row.statusStepPending)
            deliver({shared::KeyboardProductId, NoticeCollection, {2, 0, 4}});
        sharedFolder.found = row.folderFound;
        launchPaths.refusing = !row.launchPathsStored;
        store.replaceable = row.storeReplaceable;
        session.selectProfile(2);
        // A launch function and a copied launch-path flag give the upload something to write to
        // the launch-path file and the store, so a refusal has something to hold back.
        model.assignFunction({2, 4}, 11);
        model.slot({2, 4}).keyRecord.bytes[0] = 0xC4;  // imported with another slot's code
        model.launchPathsFromFile = true;
        session.profileFileLoaded();  // any edit
        // This snapshot is compared after the attempt to show the configuration was left
        // untouched.
        const KeyboardModel before = model;

        transfer.startUpload();

        EXPECT_NE(transfer.phase(), TransferPhase::WritingKeys);
        EXPECT_FALSE(progress.visible);
        EXPECT_TRUE(launchPaths.writes.empty());
        EXPECT_TRUE(session.modified());
        EXPECT_TRUE(keyboard.sent.empty());
        // The flag must stay set as well: a refused upload does not take over the launch paths.
        EXPECT_TRUE(model.config == before.config && model.launchPathsFromFile);
        EXPECT_EQ(view.refusals,
                  row.refusal ? std::vector{*row.refusal} : std::vector<UploadRefusal>{});
    }
}

// A reset uploads the profile it cleared: when that upload is refused, nothing is cleared.
TEST_F(TransferUploadRefusedTest, RefusedResetChangesNothing) {
    // For each refusal reason, a reset of profile 1 must be refused before it clears anything.
    for (const UploadRefusal why : {UploadRefusal::LaunchPaths, UploadRefusal::StoreFile}) {
        fillModel();
        session.selectProfile(1);
        launchPaths.refusing = why == UploadRefusal::LaunchPaths;
        // The store stays replaceable only in the launch-path row, so in each pass exactly one
        // side fails: the launch-path store in the first, the store file in the second.
        store.replaceable = why == UploadRefusal::LaunchPaths;
        view.refusals.clear();
        const KeyboardModel before = model;

        transfer.resetProfile();
        ASSERT_TRUE(clock.runUntilIdle());

        EXPECT_EQ(view.refusals, std::vector{why});
        // Both the configuration and the bindings must match the snapshot: the reset did not clear
        // the profile in the model.
        EXPECT_TRUE(model.config == before.config && model.bindings == before.bindings);
        EXPECT_TRUE(view.clearedCaptions.empty());
        EXPECT_TRUE(keyboard.writes().empty());
        EXPECT_TRUE(store.saves.empty());
    }
}

using TransferUploadUnpluggedTest = TransferFixture;

TEST_F(TransferUploadUnpluggedTest, KeyAreaPhaseStopsAndTheDialogCloses) {
    fillModel();
    scrambleDeviceKeyArea();
    session.selectProfile(2);
    const Bytes before = deviceBytes(map::profileAddress(2), map::ProfileAreaSize);
    Bytes records;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const auto& record = model.slot({2, s}).keyRecord.bytes;
        records.insert(records.end(), record.begin(), record.end());
    }
    transfer.startUpload();
    // 40 writes of 5 bytes have carried the first 200 bytes of the area when the keyboard is
    // pulled.
    ASSERT_TRUE(clock.runUntil([&] { return keyboard.sent.size() == 40; }));

    keyboard.device.unplug();
    // Leaving the keyboard stops the transfer at once, before the clock runs again.
    transfer.keyboardLeft();
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(keyboard.sent.size(), 40u);  // no further key writes, no binding phase
    EXPECT_FALSE(progress.visible);
    // The view stays locked and a notice is shown, even though the progress dialog has closed.
    EXPECT_TRUE(view.locked);
    EXPECT_TRUE(view.noticeShown);
    EXPECT_EQ(transfer.readBackFlag(), 1);
    // After the interrupted upload, the model's record for the profile's first slot is back to a
    // default record.
    EXPECT_EQ(model.slot({2, 0}).keyRecord, TKeyRecord{});
    // The 40 writes that went out before landed; the rest of the profile is as it was.
    const Bytes after = deviceBytes(map::profileAddress(2), map::ProfileAreaSize);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 200),
              Bytes(records.begin(), records.begin() + 200));
    EXPECT_EQ(Bytes(after.begin() + 200, after.end()), Bytes(before.begin() + 200, before.end()));
}
