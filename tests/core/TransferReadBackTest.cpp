/*
 * Tests Transfer's read-back, lighting read, single-profile read-back and the bytes an upload
 * carries over, all against an emulated keyboard on a stepped clock. A full read-back is expected
 * to read every key record in five-byte steps, then one byte at 2874, then each binding address
 * from 0x1F40 to 0x1F53, then one read for each profile's lighting. It ends idle, with one save
 * and one zero store. The tests check what lands in the model, the progress reports, and that
 * lost, stray or duplicated replies leave the records as the keyboard holds them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ReadBackFixture.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;

using TransferReadBackTest = ReadBackFixture;

TEST_F(TransferReadBackTest, FillsRecordsAndDerivesCodesLeavingNamesPathsAndLaunchCodes) {
    // A full copy, to show the read-back never touches names, launch paths or launch codes.
    const KeyboardModel before = model;

    transfer.startReadBack();
    EXPECT_EQ(transfer.phase(), TransferPhase::ReadingKeys);
    EXPECT_EQ(progress.job, TransferJob::ReadBack);
    // Progress counts key-area bytes, and the total is known before any read.
    EXPECT_EQ(progress.total, 2870);
    ASSERT_TRUE(clock.runUntilIdle());

    expectRecordsMatchKeyboard("read-back");
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (const SlotKind& kind : slotKinds()) {
            // A slot kind with a derivable code gets that code; any other gets PreviousCode.
            EXPECT_EQ(model.slot({p, kind.slot}).functionCode, kind.derived.value_or(PreviousCode))
                << "profile " << p << " slot " << kind.slot;
        }
        for (std::size_t s = 0; s < SlotCount; ++s) {
            const TKeySlot& was = before.config.profiles[p].keys[s];
            const TKeySlot& now = model.slot({p, s});
            EXPECT_EQ(now.name, was.name);
            EXPECT_EQ(now.launchPath, was.launchPath);
            EXPECT_EQ(now.launchCode, was.launchCode);
        }
    }
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
    // After the read-back the flag is 0, the view is unlocked, progress is hidden and profile 0 is
    // current.
    EXPECT_EQ(transfer.readBackFlag(), 0);
    EXPECT_EQ(apFlag.zeroStores, 1);
    EXPECT_FALSE(view.locked);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(session.currentProfile(), 0);
}

TEST_F(TransferReadBackTest, AsksForEveryRecordThenTheBindingsThenTheLighting) {
    std::vector<std::uint16_t> expected;
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            // Each record is read five bytes at a time at offsets 0 to 40, nine reads per record.
            for (std::size_t at = 0; at < 45; at += 5) {
                expected.push_back(static_cast<std::uint16_t>(map::keyRecordAddress(p, s) + at));
            }
        }
    }
    // One read at 2874, the byte the carry test below puts past the key records.
    expected.push_back(2874);
    // Each of the twenty binding addresses gets a read of its own.
    for (std::uint16_t a = 0x1F40; a <= 0x1F53; ++a) expected.push_back(a);
    expected.insert(expected.end(), {0x1F68, 0x1F6D, 0x1F72, 0x1F77, 0x1F7C});

    transfer.startReadBack();
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(keyboard.readAddresses(), expected);
    // A read-back only reads; no report goes out on the write collection.
    for (const EmulatedKeyboard::Sent& sent : keyboard.sent) {
        EXPECT_EQ(sent.collection, ReadCollection);
    }
}

TEST_F(TransferReadBackTest, EachKeyReadReportsTheBytesCollectedBeforeIt) {
    transfer.startReadBack();
    // Stops as soon as the key reads end, so progress holds only key-area steps.
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() != TransferPhase::ReadingKeys; }));

    // Each step reads where the collected bytes end.
    std::vector<int> readOffsets;
    for (const std::uint16_t address : keyboard.readAddresses()) {
        if (address <= map::KeyAreaEnd) readOffsets.push_back(address - map::KeyAreaStart);
    }
    // Each step reports its read's offset from KeyAreaStart, the bytes collected before it.
    EXPECT_EQ(progress.steps, readOffsets);
    // 631 key reads, and one finished report for the read-back.
    EXPECT_EQ(progress.steps.size(), 631u);
    EXPECT_EQ(progress.finished, std::vector<TransferJob>{TransferJob::ReadBack});
}

TEST_F(TransferReadBackTest, StoresBindingsAndLightingThenSavesOnceAtTheEnd) {
    transfer.startReadBack();
    ASSERT_TRUE(clock.runUntilIdle());

    std::vector<std::int32_t> expectedBindings;
    std::size_t stored = 0;
    for (std::size_t e = 0; e < map::BindingCount; ++e) {
        // A binding the key table knows becomes its key number; an unknown one stays
        // PreviousBinding. stored counts the known ones so the check below proves the test covers
        // at least one.
        const auto key = KeyCodeTable::keyNumber(deviceBinding(e));
        expectedBindings.push_back(key.value_or(PreviousBinding));
        if (key) ++stored;
    }
    EXPECT_EQ(std::vector<std::int32_t>(model.bindings.begin(), model.bindings.end()),
              expectedBindings);
    const Bytes lighting = deviceBytes(map::LightingStart, map::LightingSize);
    EXPECT_EQ(Bytes(model.lightBytes.begin(), model.lightBytes.end()), lighting);
    // The settings as the user is shown them: the logo on or off, the level at most high.
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        const TLightSettings& light = model.config.profiles[p].light;
        // Profile p's five bytes start at 5p.
        const std::uint8_t* read = &lighting[5 * p];
        // Logo is 1 for any non-zero byte, and level is capped at MaxLevel.
        EXPECT_EQ(
            (Bytes{static_cast<std::uint8_t>(light.red), static_cast<std::uint8_t>(light.green),
                   static_cast<std::uint8_t>(light.blue), light.logo, light.level}),
            (Bytes{read[0], read[1], read[2], static_cast<std::uint8_t>(read[3] != 0 ? 1 : 0),
                   std::min(read[4], TLightSettings::MaxLevel)}))
            << "profile " << p;
    }
    // One save once everything is in, so the file never holds part of the read-back.
    EXPECT_GT(stored, 0u);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(store.saves.back().bindings, model.bindings);
    EXPECT_EQ(store.saves.back().lightBytes, model.lightBytes);
}

TEST_F(TransferReadBackTest, LostRepliesAreAskedForAgain) {
    // The memory is copied across so the faulty device holds the same bytes as before.
    auto memory = keyboard.device.memory();
    keyboard.device = stormemu::DeviceModel(stormemu::DeviceFaults{4, 0});
    ASSERT_TRUE(keyboard.device.loadMemory(memory));

    transfer.startReadBack();
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() != TransferPhase::ReadingKeys; }));

    expectRecordsMatchKeyboard("lost replies");
    const auto reads = keyboard.readAddresses();
    // The dropped fourth reply makes the fourth read go out again as the fifth, at the same
    // address.
    EXPECT_EQ(reads[3], reads[4]) << "the fourth reply was dropped, so that read goes out again";
}

namespace {

enum class Stray { OtherProduct, OtherCollection, WrongAddress, Duplicate };

// As an int, so it can be negated for a shift to the previous read's address.
constexpr int ReadLength = static_cast<int>(map::WriteLength);

struct StrayCase {
    const char* what;
    Stray kind;
    int addressShift = 0;  // of a reply for a wrong address
};

void PrintTo(const StrayCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferStrayReportTest : public ReadBackFixture,
                                public ::testing::WithParamInterface<StrayCase> {};

}  // namespace

TEST_P(TransferStrayReportTest, RecordsStayIntact) {
    const Stray kind = GetParam().kind;
    const int shift = GetParam().addressShift;
    // A duplicate is produced by the fixture's own flag, so the stray lambda returns nothing for
    // it.
    duplicates = kind == Stray::Duplicate;
    // Adds one stray report after each key-area reply: a read-collection reply with byte 0 equal
    // to 4 and an address high byte below 0x1F.
    strays = [kind, shift](const Input& genuine) -> std::vector<Input> {
        const bool keyAreaReply =
            genuine.source == ReadCollection && genuine.bytes[0] == 4 && genuine.bytes[2] < 0x1F;
        if (!keyAreaReply || kind == Stray::Duplicate) return {};
        Input stray = genuine;
        // Data bytes 3 onward are set to 0xEE, so a stray that was wrongly accepted would show up
        // in the record comparison.
        std::fill(stray.bytes.begin() + 3, stray.bytes.end(), 0xEE);
        if (kind == Stray::OtherProduct) stray.productId = shared::KeyboardProductId + 0x10;
        if (kind == Stray::OtherCollection) stray.source = WriteCollection;
        if (kind == Stray::WrongAddress) {
            // The address is little-endian in bytes 1 and 2. The shift moves it to a wrong place,
            // and the result is written back the same way.
            const int address = (genuine.bytes[1] | genuine.bytes[2] << 8) + shift;
            stray.bytes[1] = static_cast<std::uint8_t>(address & 0xFF);
            stray.bytes[2] = static_cast<std::uint8_t>(address >> 8 & 0xFF);
        }
        return {stray};
    };

    transfer.startReadBack();
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() != TransferPhase::ReadingKeys; }));

    expectRecordsMatchKeyboard(GetParam().what);
    // Still 631 reads: no stray causes a read to be sent again.
    EXPECT_EQ(keyboard.readAddresses().size(), 631u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TransferStrayReportTest,
    ::testing::Values(StrayCase{"another product", Stray::OtherProduct},
                      StrayCase{"another collection", Stray::OtherCollection},
                      StrayCase{"the previous read's address", Stray::WrongAddress, -ReadLength},
                      StrayCase{"a later address", Stray::WrongAddress, 1},
                      StrayCase{"the next read's address", Stray::WrongAddress, ReadLength},
                      StrayCase{"duplicate", Stray::Duplicate}));

using TransferLightReadTest = TransferFixture;

// A lighting read alone makes exactly five reads; every byte here is in range, so the model holds
// them unchanged.
TEST_F(TransferLightReadTest, ReadsEachProfileThenAppliesTheBytes) {
    const Bytes lighting{1, 2, 3,  1,  0,  4, 5, 6,  0,  1,  7, 8, 9,
                         1, 2, 10, 11, 12, 0, 3, 13, 14, 15, 1, 1};
    setDeviceBytes(map::LightingStart, lighting);

    transfer.startLightRead();
    EXPECT_EQ(transfer.phase(), TransferPhase::ReadingLights);
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(keyboard.readAddresses(),
              (std::vector<std::uint16_t>{0x1F68, 0x1F6D, 0x1F72, 0x1F77, 0x1F7C}));
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        const std::size_t g = 5 * p;
        const TLightSettings expected{lighting[g],     lighting[g + 1], lighting[g + 2],
                                      lighting[g + 3], lighting[g + 4], {}};
        EXPECT_EQ(model.config.profiles[p].light, expected) << "profile " << p;
    }
}

namespace {

struct CarryCase {
    const char* what;
    bool readFirst;
};

void PrintTo(const CarryCase& c, std::ostream* out) {
    *out << c.what;
}

class TransferCarryBytesTest : public ReadBackFixture,
                               public ::testing::WithParamInterface<CarryCase> {};

}  // namespace

TEST_P(TransferCarryBytesTest, ProfileFiveRepeatsWhatWasReadPastItsAreas) {
    const Bytes pastBindings{0x11, 0x22, 0x33, 0x44};
    // 0x77 at 2874 and four bytes at 0x1F54, just past the twenty bindings that end at 0x1F53.
    setDeviceBytes(2874, {0x77});
    setDeviceBytes(0x1F54, pastBindings);
    if (GetParam().readFirst) {
        transfer.startReadBack();
        ASSERT_TRUE(clock.runUntilIdle());
    }
    // With nothing read, the upload is expected to carry zeros in those places.
    const std::uint8_t keyCarry = GetParam().readFirst ? 0x77 : 0;
    const Bytes bindingCarry = GetParam().readFirst ? pastBindings : Bytes(4, 0);
    // Cleared so writes() holds only the upload's reports.
    keyboard.sent.clear();
    session.selectProfile(4);

    transfer.startUpload();
    ASSERT_TRUE(clock.runUntilIdle());

    const auto writes = keyboard.writes();
    ASSERT_EQ(writes.size(), 115u + 4 + 2);
    // The last key write starts at 2870, so data byte 7 (header 3 + offset 4) lands on 2874 and
    // must carry keyCarry.
    EXPECT_EQ(writes[114].report.address(), 2870);
    EXPECT_EQ(writes[114].report.bytes[7], keyCarry);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& bytes = writes[115 + i].report.bytes;
        // Write i covers entries 16 + i .. 20 + i: its last i + 1 bytes lie past the bindings.
        for (std::size_t j = 4 - i; j < 5; ++j) {
            // For write i, data byte j lands four entries past the bindings' end when i + j ≥ 4.
            // For example, i = 3, j = 1 takes bindingCarry[0], and i = 0, j = 4 also takes
            // bindingCarry[0].
            EXPECT_EQ(bytes[3 + j], bindingCarry[i + j - 4]) << "write " << i << " byte " << j;
        }
    }
    // The keyboard ends up holding exactly the carried bytes.
    EXPECT_EQ(deviceBytes(2874, 1), Bytes{keyCarry});
    EXPECT_EQ(deviceBytes(0x1F54, 4), bindingCarry);
}

INSTANTIATE_TEST_SUITE_P(Sources, TransferCarryBytesTest,
                         ::testing::Values(CarryCase{"after a read-back", true},
                                           CarryCase{"nothing read", false}));

using TransferLightReadDuringReadBackTest = ReadBackFixture;

// A lighting read asked for while a read-back reads its bindings is the read-back's own: one
// lighting read after the bindings, and one save of the whole read-back.
TEST_F(TransferLightReadDuringReadBackTest, IsTheReadBacksOwnAfterItsBindings) {
    transfer.startReadBack();
    ASSERT_TRUE(clock.runUntil([&] { return transfer.phase() == TransferPhase::ReadingBindings; }));
    for (int i = 0; i < 5; ++i) clock.step();

    transfer.startLightRead();
    ASSERT_TRUE(clock.runUntilIdle());

    const auto reads = keyboard.readAddresses();
    // The last six reads: the final binding at 0x1F53, then the five lighting reads, so the
    // lighting read comes only after the bindings.
    const std::vector<std::uint16_t> lastReads(reads.end() - 6, reads.end());
    EXPECT_EQ(lastReads,
              (std::vector<std::uint16_t>{0x1F53, 0x1F68, 0x1F6D, 0x1F72, 0x1F77, 0x1F7C}));
    // Only five lighting reads in all: the requested read is not added as a second one.
    EXPECT_EQ(std::count_if(reads.begin(), reads.end(),
                            [](std::uint16_t a) {
                                return a >= map::LightingStart &&
                                       a < map::LightingStart + map::LightingSize;
                            }),
              5);
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(store.saves.back().lightBytes, model.lightBytes);
    EXPECT_EQ(apFlag.zeroStores, 1);
}

// One profile's keys, to compare with a file: its records and then every binding and the
// lighting, as a read-back asks for them; the other profiles' records stay, nothing is saved.
class TransferProfileReadBackTest : public ReadBackFixture,
                                    public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TransferProfileReadBackTest, ReadsThatProfileAndSavesNothing) {
    const std::size_t profile = GetParam();
    fillModel();
    const KeyboardModel before = model;
    // The flag is set to 1 to show that a profile read-back leaves it unchanged.
    transfer.setReadBackFlag(1);
    std::vector<std::uint16_t> expected;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        for (std::size_t at = 0; at < 45; at += 5) {
            expected.push_back(static_cast<std::uint16_t>(map::keyRecordAddress(profile, s) + at));
        }
    }
    // One read just past the profile's area, as in the full read-back, then every binding and all
    // the lighting.
    expected.push_back(
        static_cast<std::uint16_t>(map::profileAddress(profile) + map::ProfileAreaSize));
    for (std::uint16_t a = 0x1F40; a <= 0x1F53; ++a) expected.push_back(a);
    expected.insert(expected.end(), {0x1F68, 0x1F6D, 0x1F72, 0x1F77, 0x1F7C});

    transfer.startProfileReadBack(profile);
    EXPECT_EQ(transfer.phase(), TransferPhase::ReadingKeys);
    // Progress totals one profile's area, and its last step reaches that size.
    EXPECT_EQ(progress.total, static_cast<int>(map::ProfileAreaSize));
    ASSERT_TRUE(clock.runUntilIdle());

    EXPECT_EQ(keyboard.readAddresses(), expected);
    EXPECT_EQ(progress.steps.back(), static_cast<int>(map::ProfileAreaSize));
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            const auto& record = model.slot({p, s}).keyRecord.bytes;
            const Bytes held(record.begin(), record.end());
            if (p == profile) {
                EXPECT_EQ(held, deviceBytes(map::keyRecordAddress(p, s), TKeyRecord::Size))
                    << "slot " << s;
            } else {
                // Other profiles' records stay as they were before the read-back.
                EXPECT_EQ(model.slot({p, s}).keyRecord.bytes, before.slot({p, s}).keyRecord.bytes)
                    << "profile " << p;
            }
        }
    }
    EXPECT_EQ(Bytes(model.lightBytes.begin(), model.lightBytes.end()),
              deviceBytes(map::LightingStart, map::LightingSize));
    // Nothing is saved or zero-stored, the flag stays 1, and the phase returns to Idle.
    EXPECT_TRUE(store.saves.empty());
    EXPECT_EQ(apFlag.zeroStores, 0);
    EXPECT_EQ(transfer.readBackFlag(), 1);
    EXPECT_EQ(transfer.phase(), TransferPhase::Idle);
}

INSTANTIATE_TEST_SUITE_P(EachProfile, TransferProfileReadBackTest,
                         ::testing::Values(0u, 1u, 2u, 3u, 4u));
