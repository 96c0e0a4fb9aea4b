// A configuration file's kind comes from its exact size, or from --as when the size fits neither
// format; show and dump say which kind they read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "SampleFiles.h"
#include "Workspace.h"

namespace stormctl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One row of the test table. `file` builds fresh input bytes on each call, and `as` is passed
// after --as only when it is not empty. A non-empty `fault` decides the outcome: both commands
// must then fail with it, and `firstLine` and `kind` go unused.
struct KindCase {
    std::string name;
    std::function<Bytes()> file;
    std::string as;  // empty: no --as
    // On success the first line of show and dump's kind; else the fault both report.
    std::string firstLine;
    std::string kind;
    std::string fault;
};

// Lets gtest print a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Drops the last byte, so the size is one under the store size. That gives 116948 − 1 = 116947
// bytes, the count the FitsNeither116947 message names.
Bytes storeOneByteShort() {
    Bytes bytes = SampleFiles::store();
    bytes.pop_back();
    return bytes;
}

// Appends three bytes, giving 116948 + 3 = 116951. With --as store, show reports exactly those 3
// bytes as not shown.
Bytes storeWithTrailingBytes() {
    Bytes bytes = SampleFiles::store();
    bytes.insert(bytes.end(), {7, 8, 9});
    return bytes;
}

// Overwrites byte 6, inside the header, with '2'. With --as profile this yields "file header does
// not match".
Bytes storeWithForeignHeader() {
    Bytes bytes = SampleFiles::store();
    bytes[2 * 3] = '2';
    return bytes;
}

const std::string FitsNeither116947 =
    "file of 116947 bytes is neither a store file (116948 bytes) nor a profile file (23620 "
    "bytes); name its kind with --as store or --as profile";

// Forcing a store-sized file to be read as a profile leaves 116948 − 23620 = 93328 bytes past the
// profile format. The one-byte-short store leaves 93327.
const KindCase Cases[] = {
    {"ExactStore", SampleFiles::store, "", "Store file", "store", ""},
    {"ExactProfile", SampleFiles::profile, "", "Profile file", "profile", ""},
    {"StoreOneByteShort", storeOneByteShort, "", "", "", FitsNeither116947},
    {"StoreOneByteShortAsProfile", storeOneByteShort, "profile",
     "Profile file (93327 bytes after the format's 23620 not shown)", "profile", ""},
    {"StoreOneByteShortAsStore", storeOneByteShort, "store", "", "",
     "file is shorter than its format"},
    {"StoreWithTrailingBytes", storeWithTrailingBytes, "", "", "",
     "file of 116951 bytes is neither a store file (116948 bytes) nor a profile file (23620 "
     "bytes); name its kind with --as store or --as profile"},
    {"StoreWithTrailingBytesAsStore", storeWithTrailingBytes, "store",
     "Store file (3 bytes after the format's 116948 not shown)", "store", ""},
    {"ExactStoreAsProfile", SampleFiles::store, "profile",
     "Profile file (93328 bytes after the format's 23620 not shown)", "profile", ""},
    {"MacroAsStore", SampleFiles::macro, "store", "", "", "file is shorter than its format"},
    {"ForeignHeaderAsProfile", storeWithForeignHeader, "profile", "", "",
     "file header does not match"},
};

class FileKindTest : public ::testing::TestWithParam<KindCase> {
  protected:
    // Puts the verb first, then the path of in.ZN3. Every case writes its input to that same name.
    Workspace::Outcome run(const std::string& verb) {
        std::vector<std::string> arguments = {verb, workspace.pathText("in.ZN3")};
        if (!GetParam().as.empty()) arguments.insert(arguments.end(), {"--as", GetParam().as});
        return Workspace::run(arguments);
    }

    Workspace workspace;
};

// Runs both show and dump before checking either, so both commands are judged against the same
// case.
TEST_P(FileKindTest, ShowAndDumpTakeTheKindTheSizeOrTheUserNames) {
    const KindCase& c = GetParam();
    workspace.write("in.ZN3", c.file());
    const auto shown = run("show");
    const auto dumped = run("dump");
    // On a fault, each command must exit with 1, print nothing on stdout and print exactly one
    // error line. That line is prefixed with "stormctl: " and the file's path.
    if (!c.fault.empty()) {
        const std::string expected =
            "stormctl: " + workspace.pathText("in.ZN3") + ": " + c.fault + "\n";
        for (const auto& outcome : {shown, dumped}) {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.err, expected);
            EXPECT_EQ(outcome.out, "");
        }
        return;
    }
    // ASSERT stops the test here, so a failed command's output is never compared or parsed as
    // JSON.
    ASSERT_EQ(shown.status, 0) << shown.err;
    // find returns npos when there is no newline, and substr(0, npos) then takes the whole output.
    EXPECT_EQ(shown.out.substr(0, shown.out.find('\n')), c.firstLine);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(nlohmann::json::parse(dumped.out)["kind"], c.kind);
}

// Names each instantiated test after its case, as in
// Files/FileKindTest.ShowAndDumpTakeTheKindTheSizeOrTheUserNames/ExactStore.
INSTANTIATE_TEST_SUITE_P(Files, FileKindTest, ::testing::ValuesIn(Cases),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace stormctl::test
