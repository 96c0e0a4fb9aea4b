/*
 * Checks MacroRecord's rules on raw key records: the make limit, and how commit marks the last
 * event and treats an empty record. Also checks MacroFile, which writes a record and its name into
 * a fixed 1952-byte image and parses it back, reporting a wrong header or a short buffer as a
 * FileFault. Every record here uses code 0x04 at each filled position, so rows differ only in
 * their pattern of presses, releases and gaps.
 */
#include <gtest/gtest.h>

#include "core/MacroFile.h"
#include "core/MacroRecord.h"

using namespace stormcrest::core;

namespace {

// 'p' press, 'r' release, '_' empty position.
TKeyRecord recordFrom(std::string_view pattern) {
    // Every filled position gets code 0x04, and the kind byte stays as constructed.
    TKeyRecord record;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '_') continue;
        MacroRecord::setEvent(
            record, i, {0x04, pattern[i] == 'r' ? MacroEvent::ReleaseFlag : std::uint8_t{0}});
    }
    return record;
}

}  // namespace

TEST(MacroRecordTest, MakeLimit) {
    struct Row {
        std::string_view pattern;
        bool holds;
    };
    // A release ends a run of presses and empty positions do not. So "ppp__pppp" is seven presses
    // and fails, while "ppp_r_ppp" is two runs of three and holds.
    for (const Row& row :
         {Row{"", true}, Row{"pppppp", true}, Row{"ppppppp", false}, Row{"pppppprpppppp", true},
          Row{"ppp__pppp", false}, Row{"ppp_r_ppp", true}, Row{"rrrrrrrrrrrrrrrrrrrr", true},
          Row{"prprprprprprprprpppp", true}, Row{"rpppppprppppppr", true},
          Row{"rrrrrrrrrrrrrppppppp", false}}) {
        EXPECT_EQ(MacroRecord::withinMakeLimit(recordFrom(row.pattern)), row.holds) << row.pattern;
    }
}

TEST(MacroRecordTest, EmptyPositionWithReleaseFlagDoesNotReset) {
    TKeyRecord record = recordFrom("pppp");
    // Code 0 with the release flag is an empty position, so the presses before and after it join
    // into seven.
    MacroRecord::setEvent(record, 4, {0, MacroEvent::ReleaseFlag});
    MacroRecord::setEvent(record, 5, {0x05, 0});
    MacroRecord::setEvent(record, 6, {0x06, 0});
    MacroRecord::setEvent(record, 7, {0x07, 0});
    EXPECT_FALSE(MacroRecord::withinMakeLimit(record));
}

TEST(MacroRecordTest, CommitMarksOnlyTheLastEvent) {
    struct Row {
        std::size_t events;
        std::uint8_t mode;
    };
    // A full record's last mark is the flags byte right before the kind byte; the kind byte sits
    // where a 21st event's code would be, and is never counted as one.
    for (const Row& row : {Row{1, 0xA0}, Row{7, 0xA1}, Row{19, 0xA2}, Row{20, 0xA2}}) {
        TKeyRecord working;
        for (std::size_t i = 0; i < row.events; ++i) {
            // Stale last-event marks and a delay that must survive.
            MacroRecord::setEvent(
                working, i, {static_cast<std::uint8_t>(0x04 + i), MacroEvent::LastEventFlag | 3});
        }
        working.setKind(row.mode);
        TKeySlot slot;
        MacroRecord::commit(working, slot);
        // Commit clears the stale marks on all but the final event and keeps delay 3 on each.
        for (std::size_t i = 0; i < row.events; ++i) {
            const MacroEvent event = MacroRecord::event(slot.keyRecord, i);
            EXPECT_EQ(event.last(), i + 1 == row.events) << row.events << " " << i;
            EXPECT_EQ(event.delayCode(), 3);
        }
        // With 7 events the last flags byte is bytes[13]. With 20 it is bytes[39], next to the
        // kind byte at bytes[40].
        EXPECT_EQ(slot.keyRecord.bytes[2 * row.events - 1] & MacroEvent::LastEventFlag,
                  MacroEvent::LastEventFlag);
        EXPECT_EQ(slot.keyRecord.kind(), row.mode);
        EXPECT_EQ(MacroRecord::eventCount(slot.keyRecord), row.events);
        EXPECT_EQ(slot.name.view(), u"MACRO");
    }
}

TEST(MacroRecordTest, CommitOfAnEmptyMacroMarksNothing) {
    TKeySlot slot;
    // An empty record stays all zero, so no flags byte gains a last mark.
    MacroRecord::commit(TKeyRecord{}, slot);
    EXPECT_EQ(slot.keyRecord, TKeyRecord{});
    EXPECT_EQ(MacroRecord::eventCount(slot.keyRecord), 0u);
}

TEST(MacroFileTest, WritesTheLayoutAndReadsItBack) {
    MacroFile::Image image;
    image.record = recordFrom("pprr");
    image.record.bytes[7] |= MacroEvent::LastEventFlag;
    image.record.setKind(0);  // saved right after a recording
    image.name.assign(u"MACRO");
    const auto bytes = MacroFile::serialize(image);

    // The image is 1952 bytes. It has a 16-byte header of two-byte units, then the record from
    // byte 288 (41 bytes: 20 two-byte events and the kind), then its name from byte 288 + 128.
    ASSERT_EQ(bytes.size(), 1952u);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 16);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{'.', 0, 'Z', 0, 'N', 0, '1', 0, 0, 0, 'M', 0, 1, 0,
                                                 0, 0}));
    // Byte 32 is written as 1, though parse accepts any value there.
    EXPECT_EQ(bytes[32], 1);
    EXPECT_EQ(bytes[288], 0x04);
    EXPECT_EQ(bytes[288 + 128], 'M');
    for (std::size_t i = 288 + 41; i < 288 + 128; ++i) EXPECT_EQ(bytes[i], 0);
    for (std::size_t i = 288 + 640; i < 1952; ++i) EXPECT_EQ(bytes[i], 0);

    const auto parsed = MacroFile::parse(bytes);
    ASSERT_TRUE(parsed.image);
    EXPECT_EQ(*parsed.image, image);
}

// Each row changes one byte of an empty image and cuts it to a length. Units 4, 6 and 15 and byte
// 32 may hold anything, while a change to unit 3 or unit 5 is a wrong header.
TEST(MacroFileTest, HeaderToleranceAndLength) {
    struct Row {
        const char* what;
        std::size_t byte;
        std::uint8_t value;
        std::size_t size;
        FileFault fault;
    };
    for (const Row& row : {Row{"unit 4 any", 8, 0x77, 1952, FileFault::None},
                           Row{"unit 6 any", 12, 0x00, 1952, FileFault::None},
                           Row{"unit 15 any", 30, 0x55, 1952, FileFault::None},
                           Row{"second block ignored", 32, 0x09, 1952, FileFault::None},
                           Row{"store header", 6, '3', 1952, FileFault::WrongHeader},
                           Row{"unit 5 not M", 10, 'P', 1952, FileFault::WrongHeader},
                           Row{"one byte short", 40, 0, 1951, FileFault::TooShort},
                           Row{"empty", 0, 0, 0, FileFault::TooShort}}) {
        auto bytes = MacroFile::serialize({});
        if (row.byte < bytes.size()) bytes[row.byte] = row.value;
        // 1951 bytes already counts as too short, and so does an empty buffer.
        bytes.resize(row.size);
        EXPECT_EQ(MacroFile::parse(bytes).fault, row.fault) << row.what;
    }
}
