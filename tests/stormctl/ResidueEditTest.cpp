/*
 * Tests how build treats residue, which dump emits for bytes no field represents. An edit to a
 * field whose bytes the residue also sets is refused and leaves the output untouched, and so is
 * residue that overlaps the header. Other edits keep the residue's bytes. SetUp damages the sample
 * store, dumps it and keeps both the bytes and the parsed JSON; each test edits that JSON and
 * passes it to build.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SampleFiles.h"
#include "Workspace.h"
#include "core/StoredKeyRecord.h"

namespace stormctl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// A store whose slot 5 of profile 1 holds function 18 and whose first name has text after its
// terminator: both survive only as residue.
class ResidueEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        original = SampleFiles::store();
        // Function code 18 is a value show lists as invalid, so no field can hold it.
        SampleFiles::putU16(original, SampleFiles::functionEntryOffset(5), 18);
        // Names are UTF-16, so code unit 100 starts at byte 200 of the name field.
        SampleFiles::putU16(original, nameOffsetOfFirstKey + 2 * 100, u'z');
        workspace.write("in.ZN3", original);
        const auto dumped = Workspace::run({"dump", workspace.pathText("in.ZN3")});
        // ASSERT in SetUp ends the test before json::parse can see a failed dump.
        ASSERT_EQ(dumped.status, 0) << dumped.err;
        document = json::parse(dumped.out);
    }

    // Writes the edited JSON to in.json and always builds into out.ZN3, so each test checks
    // out.ZN3 afterwards.
    Workspace::Outcome build(const json& edited) {
        workspace.write("in.json", edited.dump());
        return Workspace::run(
            {"build", workspace.pathText("in.json"), "-o", workspace.pathText("out.ZN3")});
    }

    // Byte offset of profile 1, slot 0's name in the store. It is used both to damage the original
    // and to build expected bytes.
    const std::size_t nameOffsetOfFirstKey =
        SampleFiles::storeSlotOffset(0, 0) + stormcrest::core::StoredKeyRecord::NameOffset;
    Workspace workspace;
    Bytes original;
    json document;
};

// Key 5's function is one of the fields the residue also sets, so changing it must be refused.
TEST_F(ResidueEditTest, EditOfAFieldTheResidueCoversIsRefused) {
    document["profiles"][0]["keys"][5]["function"] = 3;
    // Pre-existing output bytes that a refused build must leave unchanged.
    const Bytes previous = {1, 2, 3};
    workspace.write("out.ZN3", previous);

    const auto outcome = build(document);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "stormctl: " + workspace.pathText("in.json") +
                               ": residue conflicts with edited fields\n");
    EXPECT_TRUE(workspace.read("out.ZN3") == previous);
}

TEST_F(ResidueEditTest, ResidueThatBreaksTheHeaderIsRefused) {
    // A residue entry at offset 0 rewrites the file's first two bytes, which belong to the header.
    // Here out.ZN3 never existed, and a refused build must not create it.
    document["residue"].push_back({{"offset", 0}, {"hex", "2100"}});
    const auto outcome = build(document);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("residue conflicts with edited fields"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(workspace.path("out.ZN3")));
}

TEST_F(ResidueEditTest, OtherEditsKeepTheResidue) {
    document["profiles"][4]["lighting"]["green"] = 200;
    document["profiles"][0]["keys"][0]["name"] = "Kopieren";
    ASSERT_EQ(build(document).status, 0);

    // Expected bytes are the original plus only the two edits. Function 18 and the 'z' at unit 100
    // stay in place, carried by the residue.
    Bytes expected = original;
    // Profile index 4, field 1, is where this test expects the JSON green value to land.
    SampleFiles::putU32(expected, SampleFiles::storeLightingOffset(4, 1), 200);
    const std::u16string name = u"Kopieren";
    for (std::size_t i = 0; i < name.size(); ++i)
        SampleFiles::putU16(expected, nameOffsetOfFirstKey + 2 * i, name[i]);
    EXPECT_TRUE(workspace.read("out.ZN3") == expected);
}

}  // namespace
}  // namespace stormctl::test
