/*
 * Tests IniFile::readString, which reads one value from an INI file or gives a default when the
 * file, section or key is missing. The result is fitted into a buffer counted in UTF-16 units with
 * room for a terminator. Each case writes its bytes, or nothing at all, to a fresh file. The table
 * covers case folding, trimming, UTF-16LE and UTF-8 with or without a byte order mark, line ends,
 * quoting, comments and first-match rules. sectionExists is tested on its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "Utf16LeBytes.h"
#include "platform/posix/IniFile.h"

namespace platform::test {

using namespace testsupport;
namespace {

struct ReadCase {
    const char* name;
    std::optional<std::string> fileBytes;  // nullopt: no file at all
    std::u16string section;
    std::u16string key;
    std::u16string defaultValue;
    // Counts the terminator, so 4 units give at most 3 characters. The default is cut the same
    // way: 3 units turn "xyz" into "xy", and 0 or 1 unit give an empty string.
    std::size_t bufferUnits;
    std::u16string expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniFileRead, GivesValueOrDefault) {
    const ReadCase& c = GetParam();
    TempFolder temp;
    const auto file = temp / "test.ini";
    // For nullopt no file is written, so the missing-file case is tested.
    if (c.fileBytes) TempFolder::writeBytes(file, *c.fileBytes);
    EXPECT_EQ(IniFile::readString(file, c.section, c.key, c.defaultValue, c.bufferUnits),
              c.expected);
}

// A present key with an empty or blank value gives "", not the default. Quotes come off only when
// they close the value, so a lone quote stays. ';' starts a comment only at the start of a line,
// after blanks. In "FirstSectionWins", a later section of the same name is ignored even for a key
// the first section lacks.
const ReadCase ReadCases[] = {
    {"SectionAndKeyIgnoreCase", "[Main]\nColour=red\n", u"MAIN", u"cOLOUR", u"-", 64, u"red"},
    {"BlanksAroundNamesAndValuesTrimmed", "  [ Main ]  \n\t Colour \t=  dark red \t\n", u"Main",
     u"Colour", u"-", 64, u"dark red"},
    {"MissingFileGivesDefault", std::nullopt, u"Main", u"Colour", u"dflt", 64, u"dflt"},
    {"MissingSectionGivesDefault", "[Other]\nColour=red\n", u"Main", u"Colour", u"dflt", 64,
     u"dflt"},
    {"MissingKeyGivesDefault", "[Main]\nShape=round\n", u"Main", u"Colour", u"dflt", 64, u"dflt"},
    {"EmptyValueIsNotTheDefault", "[Main]\nColour=\n", u"Main", u"Colour", u"dflt", 64, u""},
    {"BlankValueIsEmpty", "[Main]\nColour=   \n", u"Main", u"Colour", u"dflt", 64, u""},
    {"ValueCutToBuffer", "[Main]\nColour=abcdef\n", u"Main", u"Colour", u"-", 4, u"abc"},
    {"ValueExactlyFillingBuffer", "[Main]\nColour=abc\n", u"Main", u"Colour", u"-", 4, u"abc"},
    {"DefaultCutToBuffer", "", u"Main", u"Colour", u"xyz", 3, u"xy"},
    {"BufferOfOneHoldsOnlyTheTerminator", "[Main]\nColour=red\n", u"Main", u"Colour", u"-", 1, u""},
    {"BufferOfZeroGivesNothing", "", u"Main", u"Colour", u"dflt", 0, u""},
    {"Utf16LeWithMark", utf16LeFile(u"[Main]\r\nName=Gr\u00FC\u00DFe \u2713\r\n"), u"main", u"name",
     u"-", 64, u"Gr\u00FC\u00DFe \u2713"},
    {"Utf8WithMark",
     "\xEF\xBB\xBF[Main]\nName=Gr\xC3\xBC\xC3\x9F"
     "e\n",
     u"Main", u"Name", u"-", 64, u"Gr\u00FC\u00DFe"},
    {"Utf8WithoutMark", "[Main]\nName=\xE2\x9C\x93\n", u"Main", u"Name", u"-", 64, u"\u2713"},
    {"CrLfLineEnds", "[Main]\r\nColour=red\r\nShape=\r\n", u"Main", u"Colour", u"-", 64, u"red"},
    {"CrLfEmptyValueStaysEmpty", "[Main]\r\nShape=\r\n", u"Main", u"Shape", u"-", 64, u""},
    {"NoLineBreakAtEnd", "[Main]\nColour=red", u"Main", u"Colour", u"-", 64, u"red"},
    {"QuotesRemoved", "[Main]\nColour=\"  red  \"\n", u"Main", u"Colour", u"-", 64, u"  red  "},
    {"LoneQuoteKept", "[Main]\nColour=\"red\n", u"Main", u"Colour", u"-", 64, u"\"red"},
    {"SingleQuoteCharacterKept", "[Main]\nColour=\"\n", u"Main", u"Colour", u"-", 64, u"\""},
    {"EqualsInValueKept", "[Main]\nArgs=a=b\n", u"Main", u"Args", u"-", 64, u"a=b"},
    {"CommentedKeyIgnored", "[Main]\n;Colour=blue\n  ; Colour=green\nColour=red\n", u"Main",
     u"Colour", u"-", 64, u"red"},
    {"SemicolonInsideValueKept", "[Main]\nColour=red ; blue\n", u"Main", u"Colour", u"-", 64,
     u"red ; blue"},
    {"FirstKeyWins", "[Main]\nColour=red\nColour=blue\n", u"Main", u"Colour", u"-", 64, u"red"},
    {"FirstSectionWins", "[Main]\nColour=red\n[MAIN]\nColour=blue\nShape=round\n", u"Main",
     u"Shape", u"dflt", 64, u"dflt"},
    {"KeyOfNextSectionNotFound", "[Main]\n[Other]\nColour=red\n", u"Main", u"Colour", u"dflt", 64,
     u"dflt"},
    {"KeyBeforeAnySectionNotFound", "Colour=red\n[Main]\n", u"Main", u"Colour", u"dflt", 64,
     u"dflt"},
    {"LineWithoutEqualsIsNoKey", "[Main]\nColour\n", u"Main", u"Colour", u"dflt", 64, u"dflt"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniFileRead, ::testing::ValuesIn(ReadCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A section counts when its header is present, even with no keys, but not when the file is missing
// or the header sits inside a comment line.
TEST(IniFileSections, ExistOnlyWhenPresent) {
    TempFolder temp;
    const auto file = temp / "test.ini";
    EXPECT_FALSE(IniFile::sectionExists(file, u"Main"));
    TempFolder::writeBytes(file, "; [Commented]\n[Main]\n[Empty]\n");
    EXPECT_TRUE(IniFile::sectionExists(file, u"main"));
    EXPECT_TRUE(IniFile::sectionExists(file, u"EMPTY"));
    EXPECT_FALSE(IniFile::sectionExists(file, u"Commented"));
}

}  // namespace
}  // namespace platform::test
