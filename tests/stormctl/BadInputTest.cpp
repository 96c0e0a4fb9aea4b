/*
 * Tests that stormctl refuses bad input with a single stderr line "stormctl: <name>: <fault>" and
 * exit status 1, or status 2 for wrong usage. Cases cover files that are missing, short, foreign
 * or special, JSON damaged one field at a time, malformed or oversized JSON, unwritable outputs,
 * out-of-range --timeout values and file names that need escaping. Each case runs the real binary
 * through Workspace::run in its own folder. Build cases also check that no output file appears and
 * that an existing one keeps its bytes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "SampleFiles.h"
#include "Workspace.h"
#include "core/FileHeader.h"
#include "stormctl/InputError.h"
#include "stormctl/JsonDecoder.h"

namespace stormctl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;

// ---- show and dump on files that are not read

struct BadFileCase {
    std::string name;
    // The lambda builds the bytes fresh for each test, so a case can derive them from a sample
    // file without changing the shared sample.
    std::function<std::optional<Bytes>()> file;  // nullopt: no file at all
    std::string fault;
};

// Makes gtest print only the case name, not the raw struct with its byte-producing function.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Drops the final byte, so a file that was valid is exactly one byte short of its format's size.
// The file must not be empty.
Bytes shortened(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// Changes the byte at offset 6 (2 * 3) so the header check fails while the length stays correct.
// The file must hold at least 7 bytes.
Bytes withForeignHeader(Bytes bytes) {
    bytes[2 * 3] = '2';
    return bytes;
}

// ShorterThanHeader uses 31 bytes of filler, which is too short for the format before any header
// byte is compared.
const BadFileCase BadFiles[] = {
    {"Missing", [] { return std::nullopt; }, "cannot read file"},
    {"Empty", [] { return Bytes{}; }, "file is shorter than its format"},
    {"ShorterThanHeader", [] { return Bytes(31, 0x2E); }, "file is shorter than its format"},
    {"ForeignHeader", [] { return withForeignHeader(SampleFiles::store()); },
     "file header does not match"},
    {"ProfileOneByteShort", [] { return shortened(SampleFiles::profile()); },
     "file is shorter than its format"},
    {"MacroOneByteShort", [] { return shortened(SampleFiles::macro()); },
     "file is shorter than its format"},
};

// Each test pairs one bad file with one verb, so every fault is checked for both show and dump.
class BadFileTest : public ::testing::TestWithParam<std::tuple<BadFileCase, std::string>> {
  protected:
    Workspace workspace;
};

TEST_P(BadFileTest, FailsNamingFileAndFault) {
    const auto& [bad, verb] = GetParam();
    // The Missing case returns nullopt, so no file is written and the path names nothing on disk.
    if (const auto bytes = bad.file()) workspace.write("bad.ZN3", *bytes);
    const std::string file = workspace.pathText("bad.ZN3");

    const auto outcome = Workspace::run({verb, file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "stormctl: " + file + ": " + bad.fault + "\n");
    EXPECT_EQ(outcome.out, "");
}

// Combine yields 6 cases × 2 verbs = 12 tests, named for example "Missing_show" or
// "ForeignHeader_dump".
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Combine(::testing::ValuesIn(BadFiles),
                                            ::testing::Values("show", "dump")),
                         [](const auto& test) {
                             return std::get<0>(test.param).name + "_" + std::get<1>(test.param);
                         });

// A FIFO nobody writes, an endless device behind a file's name, a file far larger than any of
// ours: each is refused at once, without reading it whole.
struct SpecialFileCase {
    std::string name;
    // Creates the special file at the given path before stormctl is run on it.
    std::function<void(const std::filesystem::path&)> make;
    std::string fault;
};

class SpecialFileTest : public ::testing::TestWithParam<SpecialFileCase> {
  protected:
    Workspace workspace;
};

// Opening a FIFO for reading blocks until some writer appears, and /dev/zero never ends. A hang
// here means the file was opened or read before its type was checked.
TEST_P(SpecialFileTest, IsRefusedWithoutHanging) {
    const std::filesystem::path file = workspace.path("special.ZN3");
    GetParam().make(file);
    const auto outcome = Workspace::run({"show", file.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "stormctl: " + file.string() + ": " + GetParam().fault + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(SpecialFileCase{"Fifo",
                                      [](const auto& file) { ::mkfifo(file.c_str(), 0600); },
                                      "not a regular file"},
                      SpecialFileCase{"LinkToEndlessDevice",
                                      [](const auto& file) {
                                          // The name is an ordinary .ZN3 path, but the link
                                          // resolves to a character device, so only a check that
                                          // follows the link sees that it is not regular.
                                          std::filesystem::create_symlink("/dev/zero", file);
                                      },
                                      "not a regular file"},
                      SpecialFileCase{"Huge",
                                      [](const auto& file) {
                                          // The temporary stream creates the empty file and closes
                                          // at once, so resize_file has a file to grow.
                                          std::ofstream{file};
                                          // 4 << 30 is 4 GiB. The resize only extends the length,
                                          // so a size check can refuse the file without it being
                                          // read.
                                          std::filesystem::resize_file(file,
                                                                       std::uintmax_t{4} << 30);
                                      },
                                      "file too large for its format"}),
    [](const auto& test) { return test.param.name; });

// ---- build from JSON that is not accepted

struct BadJsonCase {
    std::string name;
    std::function<void(json&)> damage;
    std::string fault;
};

void PrintTo(const BadJsonCase& c, std::ostream* os) {
    *os << c.name;
}

// Non-const json operator[] inserts null for absent keys, so this relies on the dumped document
// already holding profiles[0].keys[index].
json& key(json& document, std::size_t index) {
    return document["profiles"][0]["keys"][index];
}

// Appends count copies of piece. Used both for long names and for deeply nested JSON text.
std::string repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += piece;
    return text;
}

// Each damage edits a valid dumped profile in one place. The expected message names the path of
// the first field that fails, with the allowed range or count where one applies.
const BadJsonCase BadJson[] = {
    {"NotAnObject", [](json& d) { d = json::array(); }, "top level: expected an object"},
    {"WrongFormat", [](json& d) { d["format"] = "other"; }, "format: expected \"stormcrest\""},
    {"WrongVersion", [](json& d) { d["version"] = 2; }, "version: 2 is out of range 1..1"},
    {"UnknownKind", [](json& d) { d["kind"] = "keyboard"; }, "kind: unknown kind \"keyboard\""},
    {"MissingFunction", [](json& d) { key(d, 3).erase("function"); },
     "profiles[0].keys[3].function: is missing"},
    {"MistypedFunction", [](json& d) { key(d, 3)["function"] = "3"; },
     "profiles[0].keys[3].function: expected an integer"},
    {"FractionalFunction", [](json& d) { key(d, 3)["function"] = 3.5; },
     "profiles[0].keys[3].function: expected an integer"},
    {"Function18", [](json& d) { key(d, 3)["function"] = 18; },
     "profiles[0].keys[3].function: 18 is out of range 0..17"},
    {"NegativeFunction", [](json& d) { key(d, 0)["function"] = -1; },
     "profiles[0].keys[0].function: -1 is out of range 0..17"},
    {"Binding105", [](json& d) { d["profiles"][0]["bindings"][1]["key"] = 105; },
     "profiles[0].bindings[1].key: 105 is out of range 0..104"},
    {"Delay64", [](json& d) { key(d, 1)["record"]["events"][1]["delay"] = 64; },
     "profiles[0].keys[1].record.events[1].delay: 64 is out of range 0..63"},
    {"Usage256", [](json& d) { key(d, 1)["record"]["events"][0]["usage"] = 256; },
     "profiles[0].keys[1].record.events[0].usage: 256 is out of range 0..255"},
    {"ReleaseNotBoolean", [](json& d) { key(d, 1)["record"]["events"][0]["release"] = 1; },
     "profiles[0].keys[1].record.events[0].release: expected true or false"},
    {"Kind256", [](json& d) { key(d, 1)["record"]["kind"] = 256; },
     "profiles[0].keys[1].record.kind: 256 is out of range 0..255"},
    {"TwentyOneEvents",
     [](json& d) {
         // Replaces the event list with 21 otherwise valid entries, one over the 0..20 limit, so
         // only the count is wrong.
         key(d, 1)["record"]["events"] = json::array();
         for (int i = 0; i < 21; ++i)
             key(d, 1)["record"]["events"].push_back(
                 {{"usage", 4}, {"release", false}, {"last", false}, {"delay", 0}});
     },
     "profiles[0].keys[1].record.events: expected 0..20 entries, found 21"},
    {"Name256Units", [](json& d) { key(d, 2)["name"] = std::string(256, 'n'); },
     "profiles[0].keys[2].name: text of 256 UTF-16 units is longer than 255"},
    {"NameOf128Pairs", [](json& d) { key(d, 2)["name"] = repeated("🎹", 128); },
     "profiles[0].keys[2].name: text of 256 UTF-16 units is longer than 255"},
    {"NameWithZero", [](json& d) { key(d, 2)["name"] = std::string("a\0b", 3); },
     "profiles[0].keys[2].name: text holds a zero character"},
    {"Path512Units", [](json& d) { key(d, 2)["launchPath"] = std::string(512, 'p'); },
     "profiles[0].keys[2].launchPath: text of 512 UTF-16 units is longer than 511"},
    {"TwoProfiles", [](json& d) { d["profiles"].push_back(d["profiles"][0]); },
     "profiles: expected 1 entries, found 2"},
    {"ThirteenKeys", [](json& d) { d["profiles"][0]["keys"].erase(13); },
     "profiles[0].keys: expected 14 entries, found 13"},
    {"FiveBindings",
     [](json& d) { d["profiles"][0]["bindings"].push_back(d["profiles"][0]["bindings"][0]); },
     "profiles[0].bindings: expected 4 entries, found 5"},
    {"KeysOutOfOrder", [](json& d) { std::swap(key(d, 0), key(d, 1)); },
     "profiles[0].keys[0].hotkey: expected 1 at this place"},
    {"ProfileNumberInProfileFile", [](json& d) { d["profiles"][0]["profile"] = 1; },
     "profiles[0].profile: a profile file holds no profile number"},
    {"Level4", [](json& d) { d["profiles"][0]["lighting"]["level"] = 4; },
     "profiles[0].lighting.level: 4 is out of range 0..3"},
    {"Red256", [](json& d) { d["profiles"][0]["lighting"]["red"] = 256; },
     "profiles[0].lighting.red: 256 is out of range 0..255"},
    {"LogoMissing", [](json& d) { d["profiles"][0]["lighting"].erase("logo"); },
     "profiles[0].lighting.logo: is missing"},
    {"ResidueOddHex",
     [](json& d) {
         // "abc" holds three digits, an odd count, so it cannot split into whole bytes.
         d["residue"] = {{{"offset", 40}, {"hex", "abc"}}};
     },
     "residue[0].hex: expected a non-empty even number of hex digits"},
    {"ResidueNotHex",
     [](json& d) {
         d["residue"] = {{{"offset", 40}, {"hex", "zz"}}};
     },
     "residue[0].hex: \"zz\" is not a hex byte"},
    {"ResidueFarOffset",
     [](json& d) {
         // 1ull << 40 is 1099511627776, which is far past 1048575 and would not fit in 32 bits.
         d["residue"] = {{{"offset", 1ull << 40}, {"hex", "00"}}};
     },
     "residue[0].offset: 1099511627776 is out of range 0..1048575"},
    // Past the most that show and dump read: a file no command could read back.
    {"ResidueOffsetPastTheReadLimit",
     [](json& d) {
         // 1 << 20 is 1048576, one past the largest offset allowed.
         d["residue"] = {{{"offset", 1 << 20}, {"hex", "00"}}};
     },
     "residue[0].offset: 1048576 is out of range 0..1048575"},
    {"ResidueRunEndingPastTheReadLimit",
     [](json& d) {
         // The start 1048575 is in range, but "0000" is two bytes, so the run covers 1048575 and
         // 1048576 and ends at 1048577, past the limit of 1048576.
         d["residue"] = {{{"offset", (1 << 20) - 1}, {"hex", "0000"}}};
     },
     "residue[0].hex: run ends past the largest file size 1048576"},
};

class BadJsonTest : public ::testing::TestWithParam<BadJsonCase> {
  protected:
    // Every case starts from a dump of the sample profile, so any failure comes from the one
    // damaged field, not from a hand-written document.
    void SetUp() override {
        workspace.write("in.ZN3", SampleFiles::profile());
        const auto dumped = Workspace::run({"dump", workspace.pathText("in.ZN3")});
        ASSERT_EQ(dumped.status, 0) << dumped.err;
        document = json::parse(dumped.out);
    }

    Workspace workspace;
    json document;
};

// build must fail before writing anything, so out.ZN3 must not exist afterwards.
TEST_P(BadJsonTest, FailsNamingFieldAndWritesNothing) {
    GetParam().damage(document);
    workspace.write("in.json", document.dump());
    const std::string input = workspace.pathText("in.json");

    const auto outcome = Workspace::run({"build", input, "-o", workspace.pathText("out.ZN3")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "stormctl: " + input + ": " + GetParam().fault + "\n");
    EXPECT_FALSE(std::filesystem::exists(workspace.path("out.ZN3")));
}

// The output already holds other valid bytes, so a failed build that truncated or replaced it
// would show here.
TEST_P(BadJsonTest, LeavesAnExistingOutputUntouched) {
    GetParam().damage(document);
    workspace.write("in.json", document.dump());
    const Bytes previous = SampleFiles::macro();
    workspace.write("out.ZN3", previous);

    const auto outcome = Workspace::run(
        {"build", workspace.pathText("in.json"), "-o", workspace.pathText("out.ZN3")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(workspace.read("out.ZN3") == previous);
    // The folder holds exactly the three files the test wrote: in.ZN3, in.json and out.ZN3. A
    // temporary file left beside the output would make the count 4.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(workspace.path("")), {}), 3);
}

INSTANTIATE_TEST_SUITE_P(Json, BadJsonTest, ::testing::ValuesIn(BadJson),
                         [](const auto& test) { return test.param.name; });

// Store documents have their own counts and numbering.
TEST(BadStoreJsonTest, NeedsFiveNumberedProfiles) {
    // A store document lists five profiles with profile numbers. A profile file holds one profile
    // without a number.
    Workspace workspace;
    workspace.write("in.ZN3", SampleFiles::store());
    json document = json::parse(Workspace::run({"dump", workspace.pathText("in.ZN3")}).out);
    const std::string input = workspace.pathText("in.json");
    const std::string output = workspace.pathText("out.ZN3");

    json swapped = document;
    // Swapping copies leaves document itself intact, so the later erase starts from the valid
    // dump.
    std::swap(swapped["profiles"][1], swapped["profiles"][2]);
    workspace.write("in.json", swapped.dump());
    EXPECT_EQ(Workspace::run({"build", input, "-o", output}).err,
              "stormctl: " + input + ": profiles[1].profile: expected 2 at this place\n");

    // Removes the last of the five profiles. The count is checked before any numbering.
    document["profiles"].erase(4);
    workspace.write("in.json", document.dump());
    EXPECT_EQ(Workspace::run({"build", input, "-o", output}).err,
              "stormctl: " + input + ": profiles: expected 5 entries, found 4\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Cut short, or numbers no double can hold: a clear error, never an abort.
TEST(BadBuildInputTest, MalformedJson) {
    // The texts are JSON cut short after a key, a number (1e400) too large for a double, and
    // -1e999, which is too large in magnitude. All must give status 1 with a message, not a crash.
    for (const std::string_view text : {"{\"format\": ", "{\"a\":1e400}", "[-1e999]"}) {
        Workspace workspace;
        workspace.write("in.json", text);
        const std::string input = workspace.pathText("in.json");
        const auto outcome = Workspace::run({"build", input, "-o", workspace.pathText("out.ZN3")});
        EXPECT_EQ(outcome.status, 1) << text;
        // Only the prefix is compared, since the parser's detail text after "malformed JSON: "
        // varies. rfind at position 0 returns 0 only when the prefix matches.
        EXPECT_EQ(outcome.err.rfind("stormctl: " + input + ": malformed JSON: ", 0), 0u)
            << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path("out.ZN3"))) << text;
    }
}

// Text no dump could be is refused before it is parsed whole: nesting far deeper than a dump's
// (each level costs memory), more values than any dump writes, more text than any dump takes.
TEST(BadBuildInputTest, TextBeyondAnyDumpIsRefusedEarly) {
    struct Row {
        const char* what;
        std::string text;
        std::string fault;
    };
    const std::string tooDeep = "JSON nested deeper than 64 levels";
    // The 65-level row has no closing brackets at all, yet it reports depth rather than malformed
    // JSON, so depth is checked while reading, before the end is reached. The 64-level row passes
    // that check and then fails as a non-object, which fixes the limit at exactly 64.
    const Row rows[] = {
        {"100 000 arrays deep", repeated("[", 100000) + repeated("]", 100000), tooDeep},
        {"100 000 objects deep", repeated("{\"a\":", 100000) + "0" + repeated("}", 100000),
         tooDeep},
        {"65 levels, cut short", repeated("[", 65), tooDeep},
        {"a value past the bound", "[" + repeated("0,", 935584) + "0]",
         "JSON of more than 935584 values"},
        {"64 levels, no dump either", repeated("[", 64) + repeated("]", 64),
         "top level: expected an object"},
    };
    // Each row gets a fresh workspace, so no leftover out.ZN3 from one row can hide a write by
    // another.
    for (const Row& row : rows) {
        Workspace workspace;
        workspace.write("in.json", row.text);
        const std::string input = workspace.pathText("in.json");
        const auto outcome = Workspace::run({"build", input, "-o", workspace.pathText("out.ZN3")});
        EXPECT_EQ(outcome.status, 1) << row.what;
        EXPECT_EQ(outcome.err, "stormctl: " + input + ": " + row.fault + "\n") << row.what;
        EXPECT_FALSE(std::filesystem::exists(workspace.path("out.ZN3"))) << row.what;
    }
    Workspace workspace;
    const auto huge = workspace.path("huge.json");
    std::ofstream{huge};
    // 64 << 20 | 1 is 67108865 bytes, one past 64 MiB, and sparse. It is refused by its size
    // before it is read.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 20 | 1);
    const auto outcome = Workspace::run({"build", huge.string(), "-o", workspace.pathText("out")});
    EXPECT_EQ(outcome.err, "stormctl: " + huge.string() + ": file too large for its format\n");
    try {
        // Calls the decoder directly with 64 MiB + 1 spaces, so the text limit is tested apart
        // from the file-size check. If no exception is thrown, ADD_FAILURE records it.
        JsonDecoder::fromText(std::string((std::size_t{64} << 20) + 1, ' '));
        ADD_FAILURE() << "more text than any dump taken";
    } catch (const InputError& error) {
        EXPECT_STREQ(error.what(), "input too large for a dump");
    }
}

TEST(BadBuildInputTest, MissingJsonFile) {
    Workspace workspace;
    const std::string input = workspace.pathText("none.json");
    const auto outcome = Workspace::run({"build", input, "-o", workspace.pathText("out.ZN3")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "stormctl: " + input + ": cannot read file\n");
    EXPECT_FALSE(std::filesystem::exists(workspace.path("out.ZN3")));
}

TEST(BadBuildInputTest, UnwritableOutputIsNamed) {
    Workspace workspace;
    workspace.write("in.T1M", SampleFiles::macro());
    // The input is a real dump of the macro sample, so the only fault left is the output's missing
    // folder.
    workspace.write("in.json", Workspace::run({"dump", workspace.pathText("in.T1M")}).out);
    const std::string output = workspace.pathText("no-such-folder/out.T1M");
    const auto outcome = Workspace::run({"build", workspace.pathText("in.json"), "-o", output});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "stormctl: " + output + ": cannot write the file here: its folder does not exist\n");
}

// Status 2 covers no command, build without -o, an unknown command, an unknown option and an
// out-of-range --timeout. --help exits 0.
TEST(CommandLineTest, WrongUsageIsStatusTwo) {
    EXPECT_EQ(Workspace::run({}).status, 2);
    EXPECT_EQ(Workspace::run({"build", "in.json"}).status, 2);
    EXPECT_EQ(Workspace::run({"frobnicate"}).status, 2);
    EXPECT_EQ(Workspace::run({"show", "in.ZN3", "--as", "macro"}).status, 2);
    EXPECT_EQ(Workspace::run({"readback", "-o", "out.ZN3", "--timeout", "0"}).status, 2);
    EXPECT_EQ(Workspace::run({"--help"}).status, 0);
}

// --timeout takes whole seconds up to a day, and says so in one short line; a value past it
// would wrap the waits' milliseconds. A value that passes the check fails later on the output.
TEST(CommandLineTest, TimeoutIsBoundedWithAReadableMessage) {
    struct Row {
        const char* value;
        int status;
    };
    Workspace workspace;
    const std::string output = workspace.pathText("no-such-folder/out.ZN3");
    const std::string input = workspace.pathText("none.json");
    // 1 and 86400 pass the check and fail later with status 1 on the missing folder or file.
    // 2147484 is rejected because 2147484 × 1000 = 2147484000 ms, which exceeds 2147483647.
    for (const Row& row :
         {Row{"1", 1}, Row{"86400", 1}, Row{"0", 2}, Row{"-1", 2}, Row{"86401", 2},
          Row{"2147484", 2}, Row{"99999999999999", 2}, Row{"1.5", 2}, Row{"soon", 2}}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"readback", "-o", output},
              std::vector<std::string>{"upload", input, "-p", "1"}}) {
            auto arguments = command;
            arguments.insert(arguments.end(), {"--timeout", row.value});
            const auto outcome = Workspace::run(arguments);
            EXPECT_EQ(outcome.status, row.status) << command[0] << " " << row.value;
            // Only refused values have a fixed message. Later failures differ by command, so their
            // text is not compared.
            if (row.status != 2) continue;
            // Only the first line is compared, since the parser may add more lines after it.
            EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                      std::string("--timeout: Value ") + row.value + " not in range 1 to 86400")
                << command[0];
        }
    }
}

// A file's name is the user's text, not always UTF-8, and a message that quotes it must stay
// one line.
TEST(CommandLineTest, FileNamesInMessagesAreEscaped) {
    Workspace workspace;
    // Control characters become \n and \t, and the bytes 0xFF and 0xE0, which are not valid UTF-8,
    // become \xFF and \xE0. The error stays one line.
    for (const auto& [name, shown] : {std::pair{"no\nsuch\tfile", "no\\nsuch\\tfile"},
                                      std::pair{"bad\xFF\xE0\n", "bad\\xFF\\xE0\\n"}}) {
        const auto outcome = Workspace::run({"show", workspace.pathText(name)});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "stormctl: " + workspace.pathText(shown) + ": cannot read file\n");
    }
}

}  // namespace
}  // namespace stormctl::test
