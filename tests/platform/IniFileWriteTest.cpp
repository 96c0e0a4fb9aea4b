#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "Utf16LeBytes.h"
#include "platform/posix/IniFile.h"

namespace platform::test {

using namespace testsupport;
namespace {

class IniFileWriting : public ::testing::Test {
  protected:
    std::u16string read(std::u16string_view section, std::u16string_view key) const {
        return IniFile::readString(file, section, key, u"<default>", 1024);
    }

    TempFolder temp;
    std::filesystem::path file = temp / "test.ini";
};

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
    std::u16string section;
    std::u16string key;
    std::u16string value;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class IniFileWrite : public IniFileWriting, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniFileWrite, ChangesOnlyItsLineAndReadsBack) {
    const WriteCase& c = GetParam();
    if (c.before) TempFolder::writeBytes(file, *c.before);
    ASSERT_TRUE(IniFile::writeString(file, c.section, c.key, c.value));
    EXPECT_EQ(TempFolder::readBytes(file), c.after);
    EXPECT_EQ(read(c.section, c.key), c.value);
}

const WriteCase WriteCases[] = {
    {"NewFileIsUtf8WithoutMark", std::nullopt, u"Main", u"Name", u"Gr\u00FC\u00DFe",
     "[Main]\nName=Gr\xC3\xBC\xC3\x9F"
     "e\n"},
    {"ExistingKeyReplacedInPlace", "; top\n[Main]\nA=1\n colour = old\nB=2\n[Other]\nColour=x\n",
     u"MAIN", u"Colour", u"new", "; top\n[Main]\nA=1\n colour =new\nB=2\n[Other]\nColour=x\n"},
    {"NewKeyAtEndOfItsSection", "[Main]\nA=1\n\n; next\n[Other]\nB=2\n", u"Main", u"Colour", u"red",
     "[Main]\nA=1\nColour=red\n\n; next\n[Other]\nB=2\n"},
    {"NewKeyInEmptySection", "[Main]\n[Other]\n", u"Main", u"Colour", u"red",
     "[Main]\nColour=red\n[Other]\n"},
    {"NewSectionAppended", "[Main]\nA=1", u"Other", u"Colour", u"red",
     "[Main]\nA=1\n[Other]\nColour=red\n"},
    {"CrLfFileKeepsCrLf", "[Main]\r\nA=1\r\nColour=old\r\n", u"Main", u"Colour", u"new",
     "[Main]\r\nA=1\r\nColour=new\r\n"},
    {"CrLfFileGetsCrLfLines", "[Main]\r\nA=1\r\n", u"Other", u"Colour", u"red",
     "[Main]\r\nA=1\r\n[Other]\r\nColour=red\r\n"},
    {"Utf16FileStaysUtf16", utf16LeFile(u"[Main]\r\nA=1\r\n"), u"Main", u"Name", u"\u2713",
     utf16LeFile(u"[Main]\r\nA=1\r\nName=\u2713\r\n")},
    {"Utf8MarkKept", "\xEF\xBB\xBF[Main]\n", u"Main", u"A", u"1", "\xEF\xBB\xBF[Main]\nA=1\n"},
    {"OuterBlanksQuoted", std::nullopt, u"Main", u"Path", u"  C:\\x  ",
     "[Main]\nPath=\"  C:\\x  \"\n"},
    {"OuterQuotesQuoted", std::nullopt, u"Main", u"Path", u"\"x\"", "[Main]\nPath=\"\"x\"\"\n"},
    {"EmptyValueWrittenEmpty", "[Main]\nA=1\n", u"Main", u"A", u"", "[Main]\nA=\n"},
    // Bytes that are not UTF-8 (a path written in another encoding) survive every rewrite.
    {"IllFormedLinesKeepTheirBytes", "[Main]\nA=caf\xE9\nB=2\n", u"Main", u"B", u"3",
     "[Main]\nA=caf\xE9\nB=3\n"},
    {"IllFormedTwinLinesKeepTheirBytes", "[P]\n1=\xE9\xE9\n[Q]\n1=\xE9\xE9\n", u"Q", u"2", u"x",
     "[P]\n1=\xE9\xE9\n[Q]\n1=\xE9\xE9\n2=x\n"},
    {"IllFormedWithMarkAndCrLf", "\xEF\xBB\xBF[Main]\r\nA=\xFF\xC3\r\n", u"Main", u"C", u"1",
     "\xEF\xBB\xBF[Main]\r\nA=\xFF\xC3\r\nC=1\r\n"},
    {"IllFormedLineItselfReplaced", "[Main]\nA=caf\xE9\nB=2\n", u"Main", u"A", u"new",
     "[Main]\nA=new\nB=2\n"},
    // UTF-16 holds any unit, a lone surrogate (a stray byte of a file name) included.
    {"Utf16FileKeepsLoneSurrogate", utf16LeFile(u"[Main]\r\n"), u"Main", u"P", u"/opt/game\xDC80",
     utf16LeFile(u"[Main]\r\nP=/opt/game\xDC80\r\n")},
};

INSTANTIATE_TEST_SUITE_P(Cases, IniFileWrite, ::testing::ValuesIn(WriteCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(IniFileWriting, AwkwardValuesReadBackUnchanged) {
    const std::u16string values[] = {u"",
                                     u" lead",
                                     u"trail\t",
                                     u"\"",
                                     u"\"both\"",
                                     u"\"open",
                                     u"a=b",
                                     u"; not comment",
                                     u"[not section]",
                                     u"\u00FC\u2713",
                                     u"\U0001F3AE",
                                     u" \" mixed \" "};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::u16string key = u"K" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        ASSERT_TRUE(IniFile::writeString(file, u"Main", key, values[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::u16string key = u"K" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        EXPECT_EQ(read(u"Main", key), values[i]) << i;
    }
}

TEST_F(IniFileWriting, RefusesWhatCouldNotBeReadBackAndKeepsTheFile) {
    struct Refusal {
        const char* name;
        std::u16string section;
        std::u16string key;
        std::u16string value;
    };
    const Refusal refusals[] = {
        {"line break in value", u"Main", u"A", u"one\ntwo"},
        {"carriage return in value", u"Main", u"A", u"one\rtwo"},
        {"equals in key", u"Main", u"A=B", u"x"},
        {"blank key", u"Main", u"  ", u"x"},
        {"key looking like a comment", u"Main", u";A", u"x"},
        {"bracket in section", u"Ma]in", u"A", u"x"},
        {"empty section", u"", u"A", u"x"},
        {"line break in section", u"Main\n[Other", u"A", u"x"},
        // UTF-8 has no form for it: it would read back as U+FFFD.
        {"lone surrogate in a UTF-8 file", u"Main", u"A", u"/opt/game\xDC80"},
    };
    const std::string before = "[Main]\nA=1\n";
    TempFolder::writeBytes(file, before);
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(IniFile::writeString(file, r.section, r.key, r.value)) << r.name;
        EXPECT_EQ(TempFolder::readBytes(file), before) << r.name;
    }
}

TEST_F(IniFileWriting, IllFormedUtf8IsReadWithReplacementCharacters) {
    TempFolder::writeBytes(file, "[Main]\nA=caf\xE9\nB=2\n");
    EXPECT_EQ(read(u"Main", u"B"), u"2");
    EXPECT_EQ(read(u"Main", u"A"), u"caf\uFFFD");
}

// A dangling odd byte of UTF-16 belongs to no line that could keep it.
TEST_F(IniFileWriting, Utf16FileWithDanglingByteIsReadButNotRewritten) {
    const std::string before = utf16LeFile(u"[Main]\r\nB=2\r\n") + "\x41";
    TempFolder::writeBytes(file, before);
    EXPECT_EQ(read(u"Main", u"B"), u"2");
    EXPECT_FALSE(IniFile::writeString(file, u"Main", u"B", u"3"));
    EXPECT_EQ(TempFolder::readBytes(file), before);
}

TEST_F(IniFileWriting, FailsInMissingFolder) {
    EXPECT_FALSE(IniFile::writeString(temp / "missing" / "test.ini", u"Main", u"A", u"1"));
    EXPECT_FALSE(std::filesystem::exists(temp / "missing"));
}

TEST_F(IniFileWriting, CreatedSectionIsEmptyAndNotDuplicated) {
    ASSERT_TRUE(IniFile::createSection(file, u"Software\\Vyrel"));
    ASSERT_TRUE(IniFile::createSection(file, u"SOFTWARE\\vyrel"));
    EXPECT_EQ(TempFolder::readBytes(file), "[Software\\Vyrel]\n");
    EXPECT_TRUE(IniFile::sectionExists(file, u"software\\VYREL"));
}

}  // namespace
}  // namespace platform::test
