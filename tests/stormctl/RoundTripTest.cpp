/*
 * Tests that dump followed by build reproduces a file byte for byte. This is checked over the
 * canonical samples, many damaged variants, a file at the largest size dump reads, and JSON read
 * from standard input. Also checks that a JSON with its residue removed builds the canonical file
 * instead. Each damaged case copies a sample and applies one change. The table says whether dump
 * must emit residue and, for sizes that fit neither format, which kind to name with --as.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "SampleFiles.h"
#include "Workspace.h"
#include "core/ConfigurationFile.h"
#include "core/FileHeader.h"
#include "core/MacroFile.h"
#include "core/StoredKeyRecord.h"

namespace stormctl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using stormcrest::core::MacroFile;
using stormcrest::core::StoredKeyRecord;

// `canonical` is true when dump must emit no "residue" key. `as` stays empty unless the file's
// size forces a named kind.
struct RoundTripCase {
    std::string name;
    std::function<Bytes()> file;
    bool canonical;
    // The kind named for a file whose size fits neither configuration format.
    std::string as = {};
};

// Prints a failing parameter by its case name.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// Each call starts from a freshly serialised sample, so one case's change never leaks into
// another.
Bytes storeWith(const std::function<void(Bytes&)>& change) {
    Bytes bytes = SampleFiles::store();
    change(bytes);
    return bytes;
}

Bytes profileWith(const std::function<void(Bytes&)>& change) {
    Bytes bytes = SampleFiles::profile();
    change(bytes);
    return bytes;
}

Bytes macroWith(const std::function<void(Bytes&)>& change) {
    Bytes bytes = SampleFiles::macro();
    change(bytes);
    return bytes;
}

// storeSlotOffset always counts from ConfigurationFile::RecordsOffset. NameWithoutTerminator
// therefore uses profile 0 of this helper on a profile file.
std::size_t nameOffset(std::size_t profile, std::size_t slot) {
    return SampleFiles::storeSlotOffset(profile, slot) + StoredKeyRecord::NameOffset;
}

std::size_t pathOffset(std::size_t profile, std::size_t slot) {
    return SampleFiles::storeSlotOffset(profile, slot) + StoredKeyRecord::PathOffset;
}

const RoundTripCase Cases[] = {
    {"CanonicalStore", SampleFiles::store, true},
    {"CanonicalProfile", SampleFiles::profile, true},
    {"CanonicalMacro", SampleFiles::macro, true},
    {"GarbageAfterNameTerminator",
     [] {
         // Puts 'x' at name unit 10, i.e. byte 20 into the name.
         return storeWith(
             [](Bytes& b) { SampleFiles::putU16(b, nameOffset(0, 0) + 2 * 10, u'x'); });
     },
     false},
    {"NameWithoutTerminator",
     [] {
         // 256 non-zero units in a row, so no zero unit ends the name within them.
         return profileWith([](Bytes& b) {
             for (std::size_t i = 0; i < 256; ++i)
                 SampleFiles::putU16(b, nameOffset(0, 3) + 2 * i, u'n');
         });
     },
     false},
    {"PathWithoutTerminator",
     [] {
         return storeWith([](Bytes& b) {
             // 512 units of 'p', each written as two bytes.
             for (std::size_t i = 0; i < 512; ++i)
                 SampleFiles::putU16(b, pathOffset(4, 13) + 2 * i, u'p');
         });
     },
     false},
    {"UnpairedSurrogateInName",
     [] { return storeWith([](Bytes& b) { SampleFiles::putU16(b, nameOffset(1, 1), 0xD800); }); },
     false},
    {"StoreFunctionEntryPastUsed",
     [] {
         return storeWith(
             [](Bytes& b) { SampleFiles::putU16(b, SampleFiles::functionEntryOffset(70), 3); });
     },
     false},
    {"ProfileFunctionEntryPastUsed",
     [] {
         return profileWith(
             [](Bytes& b) { SampleFiles::putU16(b, SampleFiles::functionEntryOffset(127), 9); });
     },
     false},
    {"HeaderUnitsNotChecked",
     [] {
         // Changes header units 4, 6 and 15 (bytes 8, 12 and 30). The test still requires dump to
         // succeed and emit residue for them.
         return storeWith([](Bytes& b) {
             SampleFiles::putU16(b, 2 * 4, u'X');
             SampleFiles::putU16(b, 2 * 6, 41);
             SampleFiles::putU16(b, 2 * 15, 0xFFFF);
         });
     },
     false},
    {"MacroHeaderUnitsNotChecked",
     [] { return macroWith([](Bytes& b) { SampleFiles::putU16(b, 2 * 9, 7); }); }, false},
    {"LightingHighBytes",
     [] {
         return storeWith([](Bytes& b) {
             // A 32-bit lighting value with a non-zero top byte: 0x010000FF is written as FF 00 00
             // 01.
             SampleFiles::putU32(b, SampleFiles::storeLightingOffset(0, 0), 0x010000FF);
         });
     },
     false},
    {"RecordBytesPastKeyRecord",
     [] {
         return storeWith([](Bytes& b) {
             // Bytes 41 and 127 from the start of profile 3, slot 6's record.
             b[SampleFiles::storeSlotOffset(2, 5) + 41] = 0x5A;
             b[SampleFiles::storeSlotOffset(2, 5) + 127] = 0xA5;
         });
     },
     false},
    {"MacroSecondBlock",
     [] {
         return macroWith([](Bytes& b) {
             // Sets the second-block field to 2 and byte 200 to 0x77; both must come back through
             // residue.
             SampleFiles::putU16(b, MacroFile::SecondBlockOffset, 2);
             b[200] = 0x77;
         });
     },
     false},
    {"MacroLaunchPathField",
     [] {
         return macroWith([](Bytes& b) {
             SampleFiles::putU16(b, MacroFile::SlotImageOffset + StoredKeyRecord::PathOffset, u'/');
         });
     },
     false},
    {"StoreTrailingBytes", [] { return storeWith([](Bytes& b) {
                                    // Three trailing bytes make the size fit neither format, hence
                                    // --as store.
                                    b.insert(b.end(), {1, 0, 2});
                                }); },
     false, "store"},
    {"ProfileTrailingZeros",
     [] { return profileWith([](Bytes& b) { b.resize(b.size() + 100, 0); }); }, false, "profile"},
    {"StoreOneByteShortAsProfile", [] { return storeWith([](Bytes& b) { b.pop_back(); }); }, false,
     "profile"},
    {"MacroTrailingByte", [] { return macroWith([](Bytes& b) { b.push_back(0xEE); }); }, false},
    {"FunctionCodeOutOfRange",
     [] {
         return storeWith(
             [](Bytes& b) { SampleFiles::putU16(b, SampleFiles::functionEntryOffset(5), 18); });
     },
     false},
    {"BindingsOutOfRange",
     [] {
         return storeWith([](Bytes& b) {
             // 105 is a binding value show marks invalid; 0xFFFFFFFF is the largest 32-bit value.
             SampleFiles::putU32(b, SampleFiles::storeBindingOffset(1, 0), 105);
             SampleFiles::putU32(b, SampleFiles::storeBindingOffset(1, 1), 0xFFFFFFFF);
         });
     },
     false},
    {"LightingOutOfRange",
     [] {
         return storeWith([](Bytes& b) {
             // 256 does not fit in a byte. The other two fields of profile 3 get values the test
             // expects to be out of range.
             SampleFiles::putU32(b, SampleFiles::storeLightingOffset(2, 1), 256);
             SampleFiles::putU32(b, SampleFiles::storeLightingOffset(2, 3), 2);
             SampleFiles::putU32(b, SampleFiles::storeLightingOffset(2, 4), 4);
         });
     },
     false},
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
  protected:
    Workspace workspace;
};

// dump then build gives back the very bytes, and only a non-canonical file needs residue.
TEST_P(RoundTripTest, DumpThenBuildReproducesTheFile) {
    const Bytes original = GetParam().file();
    workspace.write("in.bin", original);

    std::vector<std::string> dump = {"dump", workspace.pathText("in.bin")};
    // --as is added only for cases whose size fits neither format.
    if (!GetParam().as.empty()) dump.insert(dump.end(), {"--as", GetParam().as});
    const auto dumped = Workspace::run(dump);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // Residue must appear exactly when the case is non-canonical.
    EXPECT_EQ(nlohmann::json::parse(dumped.out).contains("residue"), !GetParam().canonical);
    workspace.write("in.json", dumped.out);

    const auto built = Workspace::run(
        {"build", workspace.pathText("in.json"), "-o", workspace.pathText("out.bin")});
    ASSERT_EQ(built.status, 0) << built.err;
    // A successful build must also print nothing to stderr.
    EXPECT_EQ(built.err, "");
    EXPECT_TRUE(workspace.read("out.bin") == original);
}

// Names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(Files, RoundTripTest, ::testing::ValuesIn(Cases),
                         [](const auto& test) { return test.param.name; });

// The largest file dump reads, its bytes as dear in JSON as they get: residue runs of one byte
// between equal ones wherever no field covers them, names and paths of control characters, every
// macro event used, and the rest of the file past the store format.
TEST(RoundTripAtTheBoundTest, LargestFileDumpReadsBuildsBack) {
    using stormcrest::core::ConfigurationFile;
    Workspace workspace;
    // A buffer of exactly ReadLimit bytes. Only the header is copied from the store, so a header
    // check finds it matching.
    Bytes original(ConfigurationFile::ReadLimit);
    const Bytes store = SampleFiles::store();
    std::copy_n(store.begin(), stormcrest::core::FileHeader::Size, original.begin());
    for (std::size_t i = stormcrest::core::FileHeader::Size; i < original.size(); ++i)
        original[i] = i % 2 == 0 ? 0x01 : 0x00;
    workspace.write("in.bin", original);

    const auto dumped = Workspace::run({"dump", workspace.pathText("in.bin"), "--as", "store"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    ::testing::Test::RecordProperty("dump_bytes", std::to_string(dumped.out.size()));
    const auto built =
        Workspace::run({"build", "-", "-o", workspace.pathText("out.bin")}, dumped.out);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(workspace.read("out.bin") == original);
}

// Without residue the same JSON gives the canonical file, with every out-of-range value as 0.
TEST(RoundTripWithoutResidueTest, GivesTheCanonicalFile) {
    Workspace workspace;
    Bytes damaged = SampleFiles::profile();
    // Entry 0 gets the out-of-range 18; entry 20 gets 1.
    SampleFiles::putU16(damaged, SampleFiles::functionEntryOffset(0), 18);
    SampleFiles::putU16(damaged, SampleFiles::functionEntryOffset(20), 1);
    workspace.write("in.ZN3", damaged);
    auto json = nlohmann::json::parse(Workspace::run({"dump", workspace.pathText("in.ZN3")}).out);
    // dump reports the out-of-range code as 0 and keeps the raw 18 only in residue.
    EXPECT_EQ(json["profiles"][0]["keys"][0]["function"], 0);
    // With residue removed, nothing in the JSON carries the raw values.
    json.erase("residue");
    workspace.write("in.json", json.dump());

    ASSERT_EQ(Workspace::run(
                  {"build", workspace.pathText("in.json"), "-o", workspace.pathText("out.ZN3")})
                  .status,
              0);
    // Expected is the sample with entry 0 zeroed. Entry 20's change is absent from it, so build
    // writes that entry as the canonical profile has it.
    Bytes expected = SampleFiles::profile();
    SampleFiles::putU16(expected, SampleFiles::functionEntryOffset(0), 0);
    EXPECT_TRUE(workspace.read("out.ZN3") == expected);
}

// Same round trip for a macro file, with the JSON given on standard input.
TEST(RoundTripFromInputTest, BuildReadsJsonFromStandardInput) {
    Workspace workspace;
    workspace.write("in.T1M", SampleFiles::macro());
    const auto dumped = Workspace::run({"dump", workspace.pathText("in.T1M")});
    ASSERT_EQ(dumped.status, 0);
    const auto built =
        Workspace::run({"build", "-", "-o", workspace.pathText("out.T1M")}, dumped.out);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(workspace.read("out.T1M") == SampleFiles::macro());
}

}  // namespace
}  // namespace stormctl::test
