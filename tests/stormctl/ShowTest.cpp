/*
 * Tests the text listing show prints for each of the three sample file kinds, how it marks
 * out-of-range values, and how it escapes names and launch paths taken from the file. Each test
 * writes its bytes to one workspace file and runs show through the fixture helper, which also
 * expects exit status 0. Expected text is matched as substrings, and some substrings span several
 * lines to pin the order and layout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SampleFiles.h"
#include "Workspace.h"
#include "core/MacroFile.h"
#include "core/StoredKeyRecord.h"

namespace stormctl::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ShowTest : public ::testing::Test {
  protected:
    // EXPECT rather than ASSERT: a failing status is reported but the output is still returned for
    // the checks that follow.
    std::string show(const std::vector<std::uint8_t>& bytes) {
        workspace.write("file", bytes);
        const auto outcome = Workspace::run({"show", workspace.pathText("file")});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return outcome.out;
    }

    Workspace workspace;
};

TEST_F(ShowTest, StoreListsKeysBindingsAndLighting) {
    const std::string listing = show(SampleFiles::store());
    EXPECT_THAT(listing, HasSubstr("Store file\n\nProfile 1\n  Hotkey 1: COPY\n"));
    EXPECT_THAT(listing, HasSubstr("  Hotkey 2: MACRO \"Grüße ✓ 🎹\" (repeat while held)\n"
                                   "      Left Shift press, 0.0 s\n"
                                   "      A press, 0.3 s\n"
                                   "      A release, 0.0 s\n"
                                   "      Left Shift release, 0.5 s, last\n"));
    EXPECT_THAT(listing,
                HasSubstr("  Hotkey 3: LAUNCH\n      launch path: /usr/bin/gimp --new-instance\n"));
    // The four bindings of a profile are listed as Hotkeys 11 to 14, with "unbound" where none is
    // set.
    EXPECT_THAT(
        listing,
        HasSubstr(
            "  Bound keys: Hotkey 11 Esc, Hotkey 12 unbound, Hotkey 13 unbound, Hotkey 14 .Del\n"));
    EXPECT_THAT(listing, HasSubstr("  Lighting: #FF0000, logo on, level 3\n"));
    EXPECT_THAT(listing, HasSubstr("Profile 4\n"));
    EXPECT_THAT(listing, HasSubstr("  Lighting: #123456, logo off, level 1\n"));
    EXPECT_THAT(listing, HasSubstr("Profile 5\n"));
    EXPECT_THAT(listing, HasSubstr("Hotkey 13 L-Shift,"));
}

// Each value is one show cannot name. Function entry 3 shows as Hotkey 4, binding (0, 1) as Hotkey
// 12, and lighting field 4 as the level.
TEST_F(ShowTest, ValuesOutOfRangeAreShownAsInvalid) {
    auto bytes = SampleFiles::store();
    SampleFiles::putU16(bytes, SampleFiles::functionEntryOffset(3), 18);
    SampleFiles::putU32(bytes, SampleFiles::storeBindingOffset(0, 1), 105);
    SampleFiles::putU32(bytes, SampleFiles::storeLightingOffset(0, 4), 7);
    const std::string listing = show(bytes);
    EXPECT_THAT(listing, HasSubstr("  Hotkey 4: invalid (18)"));
    EXPECT_THAT(listing, HasSubstr("Hotkey 12 invalid (105)"));
    EXPECT_THAT(listing, HasSubstr("level invalid (7)"));
}

TEST_F(ShowTest, ProfileFileHasOneUnnumberedProfile) {
    const std::string listing = show(SampleFiles::profile());
    // A profile file holds one profile, headed "Profile" with no number.
    EXPECT_THAT(listing, HasSubstr("Profile file\n\nProfile\n  Hotkey 1: COPY\n"));
    EXPECT_THAT(listing, Not(HasSubstr("Profile 2")));
}

TEST_F(ShowTest, MacroFileListsNameModeAndEvents) {
    auto bytes = SampleFiles::macro();
    // 0xB0 is a kind byte show has no mode name for, so it prints the raw value. Usage 0x03 has an
    // empty name in HidUsageNames, so the event is shown by its code.
    bytes[288 + 40] = 0xB0;  // kind byte of the record
    bytes[288 + 8] = 0x03;   // a usage without a name
    const std::string listing = show(bytes);
    EXPECT_THAT(listing, HasSubstr("Macro file\n  Name: \"Grüße ✓ 🎹\"\n  Mode: kind 0xB0\n"));
    EXPECT_THAT(listing, HasSubstr("      A press, 0.3 s\n"));
    EXPECT_THAT(listing, HasSubstr("      usage 0x03 press, 0.0 s\n"));
}

// Names and launch paths come from the file: none may fake a line of the listing or steer the
// terminal, and readable text stays as it is.
struct TextCase {
    // `text` is written into the file as UTF-16 units; `shown` is how the listing must print it.
    std::u16string text;
    std::string shown;
};

const TextCase Texts[] = {
    {u"a\nHotkey 9: CUT", "a\\nHotkey 9: CUT"},
    {u"cr\rtab\t", "cr\\rtab\\t"},
    {u"esc\x1B[2J", "esc\\x1B[2J"},
    {u"del\x7F", "del\\x7F"},
    {u"c1\x85\x9B", "c1\\u{85}\\u{9B}"},
    {u"line\u2028sep", "line\\u{2028}sep"},
    {u"\u202Eevil", "\\u{202E}evil"},
    {u"back\\slash", "back\\\\slash"},
    {u"日本語のキー ✓", "日本語のキー ✓"},
};

// Writes the units, then a zero unit right after them. Nothing checks that they fit the field.
void putText(std::vector<std::uint8_t>& bytes, std::size_t offset, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        SampleFiles::putU16(bytes, offset + 2 * i, text[i]);
    SampleFiles::putU16(bytes, offset + 2 * text.size(), 0);
}

// Every case starts from a fresh store. It puts the text into profile 1's slot 0 name and slot 2
// launch path.
TEST_F(ShowTest, ControlCharactersOfNamesAndPathsAreEscaped) {
    using stormcrest::core::StoredKeyRecord;
    for (const TextCase& c : Texts) {
        auto bytes = SampleFiles::store();
        putText(bytes, SampleFiles::storeSlotOffset(0, 0) + StoredKeyRecord::NameOffset, c.text);
        putText(bytes, SampleFiles::storeSlotOffset(0, 2) + StoredKeyRecord::PathOffset, c.text);
        const std::string listing = show(bytes);
        // Matching through to the next hotkey line shows the escaped text stayed on one line. An
        // unescaped newline would break the match.
        EXPECT_THAT(listing,
                    HasSubstr("\nProfile 1\n  Hotkey 1: COPY \"" + c.shown + "\"\n  Hotkey 2:"))
            << c.shown;
        EXPECT_THAT(listing, HasSubstr("\n      launch path: " + c.shown + "\n  Hotkey 4:"))
            << c.shown;
    }
}

// The macro file's name goes through the same escaping; here a newline becomes \n inside the
// quotes.
TEST_F(ShowTest, MacroNameIsEscaped) {
    auto bytes = SampleFiles::macro();
    putText(bytes,
            stormcrest::core::MacroFile::SlotImageOffset +
                stormcrest::core::StoredKeyRecord::NameOffset,
            u"two\nlines");
    EXPECT_THAT(show(bytes), HasSubstr("  Name: \"two\\nlines\"\n"));
}

}  // namespace
}  // namespace stormctl::test
