/*
 * Pins the byte layout of the store and profile files written by ConfigurationFile, and checks
 * that parsing reads them back. Both files start with a 32-byte header and 128 two-byte
 * function-code entries, then hold one 1664-byte record per slot, then four-byte binding and
 * lighting values. The store holds 70 records and a profile file 14. Models come through
 * ConfigurationMapper, so the tests also show which model field reaches which offset. Parsing is
 * checked for exact round trips, for which header units may differ, for file length, and for text
 * that fills its whole field.
 */
#include <gtest/gtest.h>

#include "core/ByteReader.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"

using namespace stormcrest::core;

namespace {

// 288 is the 32-byte header plus 128 entries of two bytes; record 31 (profile 2, slot 3) starts at
// 288 + 1664 × 31 = 51872.
std::size_t recordAt(std::size_t index) {
    return 288 + 1664 * index;
}

// A model with something different in every field the files hold.
KeyboardModel variedModel() {
    KeyboardModel model;
    model.setLaunchCodes();
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            // Codes cycle through 2 to 17, so neighbouring slots and profiles hold different
            // codes.
            model.assignFunction({p, s}, static_cast<std::int32_t>(2 + (p + s) % 16));
        }
        // Slot 4 of each profile gets "/opt/game" plus the profile's digit, such as "/opt/game3"
        // for profile 3, whose unit 9 is '3'.
        model.slot({p, 4}).launchPath.assign(u"/opt/game" +
                                             std::u16string(1, static_cast<char16_t>(u'0' + p)));
    }
    // Binding i holds 5 × i, so binding 19 holds 95; light byte i holds 200 + i, so byte 24 holds
    // 224.
    for (std::size_t i = 0; i < model.bindings.size(); ++i)
        model.bindings[i] = static_cast<std::int32_t>(i * 5);
    for (std::size_t i = 0; i < model.lightBytes.size(); ++i)
        model.lightBytes[i] = static_cast<std::uint8_t>(200 + i);
    return model;
}

std::vector<std::uint8_t> storeBytes(const KeyboardModel& model) {
    return ConfigurationFile::serialize(ConfigurationMapper::storeImage(model));
}

}  // namespace

TEST(ConfigurationFileTest, StoreFieldsLieAtTheirOffsets) {
    KeyboardModel model = variedModel();
    model.slot({2, 3}).name.assign(u"CUT");
    model.slot({2, 3}).functionCode = 0x10007;  // only the low 16 bits are stored
    const auto bytes = storeBytes(model);
    const ByteReader reader(bytes);

    // 116948 = 288 + 70 × 1664 + 20 bindings × 4 + 25 light values × 4.
    ASSERT_EQ(bytes.size(), 116948u);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 32);
    std::vector<std::uint8_t> expectedHeader(32, 0);
    // The header is sixteen little-endian units, and only six of them have a nonzero low byte.
    for (auto [i, v] :
         {std::pair{0, 0x2E}, {2, 0x5A}, {4, 0x4E}, {6, 0x33}, {10, 0x50}, {12, 0x28}}) {
        expectedHeader[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    }
    EXPECT_EQ(header, expectedHeader);

    // Entry 31 sits at 32 + 2 × 31 = 94 and holds 7, the low half of 0x10007.
    EXPECT_EQ(reader.u16(32 + 2 * (14 * 2 + 3)), 7);
    // With 70 slots, entries 70 to 127 stay zero.
    for (std::size_t entry = 70; entry < 128; ++entry)
        EXPECT_EQ(reader.u16(32 + 2 * entry), 0) << entry;

    const std::size_t record = recordAt(14 * 2 + 3);
    // Within a record, bytes 0 to 127 hold the key record, 128 to 639 the name as 256 UTF-16
    // units, and 640 to 1663 the launch path as 512 units.
    for (std::size_t i = 0; i < 41; ++i)
        EXPECT_EQ(bytes[record + i], model.slot({2, 3}).keyRecord.bytes[i]);
    for (std::size_t i = 41; i < 128; ++i) EXPECT_EQ(bytes[record + i], 0) << i;
    // "CUT", a zero unit, then 506 zero bytes.
    EXPECT_EQ(reader.u16(record + 128), u'C');
    EXPECT_EQ(reader.u16(record + 132), u'T');
    for (std::size_t i = 134; i < 640; ++i) EXPECT_EQ(bytes[record + i], 0) << i;

    // Profile 3, slot 4 is record 14 × 3 + 4 = 46.
    const std::size_t pathRecord = recordAt(14 * 3 + 4);
    EXPECT_EQ(reader.u16(pathRecord + 640), u'/');
    EXPECT_EQ(reader.u16(pathRecord + 640 + 2 * 9), u'3');

    // The bindings follow the last record at 288 + 70 × 1664 = 116768, each as a 32-bit value.
    EXPECT_EQ(reader.i32(116768), 0);
    EXPECT_EQ(reader.i32(116768 + 4 * 19), 95);
    // The lighting follows the 20 bindings at 116768 + 80 = 116848, with each model byte widened
    // to 32 bits.
    EXPECT_EQ(reader.i32(116848), 200);
    EXPECT_EQ(reader.i32(116848 + 4 * 24), 224);
}

TEST(ConfigurationFileTest, ProfileFieldsLieAtTheirOffsets) {
    const KeyboardModel model = variedModel();
    const auto bytes = ConfigurationFile::serialize(ConfigurationMapper::profileImage(model, 3));
    const ByteReader reader(bytes);
    // 23620 = 288 + 14 × 1664 + 4 × 4 + 5 × 4; the bindings start at 23584 and the lighting at
    // 23600.
    ASSERT_EQ(bytes.size(), 23620u);
    for (std::size_t s = 0; s < 14; ++s) {
        EXPECT_EQ(reader.u16(32 + 2 * s), model.slot({3, s}).functionCode) << s;
        EXPECT_EQ(bytes[recordAt(s)], model.slot({3, s}).keyRecord.bytes[0]) << s;
    }
    for (std::size_t entry = 14; entry < 128; ++entry)
        EXPECT_EQ(reader.u16(32 + 2 * entry), 0) << entry;
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(reader.i32(23584 + 4 * k), model.bindings[12 + k]) << k;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(reader.i32(23600 + 4 * i), model.lightBytes[15 + i]) << i;
}

TEST(ConfigurationFileTest, RoundTripsByteForByte) {
    for (const auto& bytes :
         {storeBytes(variedModel()),
          ConfigurationFile::serialize(ConfigurationMapper::profileImage(variedModel(), 1))}) {
        // Only the store reaches StoreFileSize, so the size tells the two kinds apart.
        const auto kind = bytes.size() == ConfigurationFile::StoreFileSize
                              ? ConfigurationFileKind::Store
                              : ConfigurationFileKind::Profile;
        const auto parsed = ConfigurationFile::parse(kind, bytes);
        ASSERT_TRUE(parsed.image);
        EXPECT_EQ(ConfigurationFile::serialize(*parsed.image), bytes);
    }
}

TEST(ConfigurationFileTest, HeaderToleranceAndLength) {
    struct Row {
        const char* what;
        std::size_t unit;  // unit to change; 99 = none
        std::uint16_t value;
        long sizeChange;
        FileFault fault;
    };
    // Units 4, 6 and 15 may hold anything and extra bytes at the end are accepted. Units 0, 3 and
    // 5 must match, and a file even one byte short is TooShort.
    for (const Row& row : {
             Row{"as written", 99, 0, 0, FileFault::None},
             Row{"unit 6 differs", 6, 0x29, 0, FileFault::None},
             Row{"unit 4 differs", 4, 0x1234, 0, FileFault::None},
             Row{"unit 15 differs", 15, 0xFFFF, 0, FileFault::None},
             Row{"longer file", 99, 0, 10, FileFault::None},
             Row{"unit 0 differs", 0, u'-', 0, FileFault::WrongHeader},
             Row{"unit 3 differs", 3, u'1', 0, FileFault::WrongHeader},
             Row{"unit 5 differs", 5, u'M', 0, FileFault::WrongHeader},
             Row{"one byte short", 99, 0, -1, FileFault::TooShort},
             Row{"header only", 99, 0, -(116948 - 32), FileFault::TooShort},
         }) {
        auto bytes = storeBytes(variedModel());
        if (row.unit != 99) {
            // Units are little-endian, low byte first.
            bytes[2 * row.unit] = static_cast<std::uint8_t>(row.value);
            bytes[2 * row.unit + 1] = static_cast<std::uint8_t>(row.value >> 8);
        }
        // The arithmetic goes through signed long so that a negative change shrinks the file.
        bytes.resize(static_cast<std::size_t>(static_cast<long>(bytes.size()) + row.sizeChange));
        const auto parsed = ConfigurationFile::parse(ConfigurationFileKind::Store, bytes);
        EXPECT_EQ(parsed.fault, row.fault) << row.what;
        // An image comes back exactly when there is no fault.
        EXPECT_EQ(parsed.image.has_value(), row.fault == FileFault::None) << row.what;
    }
    EXPECT_EQ(ConfigurationFile::parse(ConfigurationFileKind::Profile, {}).fault,
              FileFault::TooShort);
}

TEST(ConfigurationFileTest, TextWithoutTerminatorIsCutToTheField) {
    auto bytes = storeBytes(KeyboardModel{});
    const std::size_t record = recordAt(5);
    // Every unit of the 256-unit name field and of the 512-unit path field is filled, so neither
    // has a zero terminator.
    for (std::size_t i = 0; i < 256; ++i) bytes[record + 128 + 2 * i] = 'A';
    for (std::size_t i = 0; i < 512; ++i) bytes[record + 640 + 2 * i] = 'B';
    const auto parsed = ConfigurationFile::parse(ConfigurationFileKind::Store, bytes);
    ASSERT_TRUE(parsed.image);
    const StoredKeyRecord& stored = parsed.image->slots[5].stored;
    // The last unit of each full field is dropped: 256 units read back as 255, and 512 as 511.
    EXPECT_EQ(stored.name.view(), std::u16string(255, u'A'));
    EXPECT_EQ(stored.launchPath.view(), std::u16string(511, u'B'));
    // The next record starts right after and is untouched.
    EXPECT_EQ(parsed.image->slots[6].stored.name.view(), u"Normal");
}
