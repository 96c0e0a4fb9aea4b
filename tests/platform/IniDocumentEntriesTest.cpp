/*
 * Checks that IniDocument::entries and an IniSectionIndex built from the same document give the
 * same key/value pairs for one section, and that find locates each listed key. The cases pin the
 * rules: keys come in file order; blanks are trimmed and surrounding quotes removed; comments and
 * lines without '=' are skipped; the first section of a name wins; a repeated key is listed twice;
 * and lookup folds case only for ASCII letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/posix/IniDocument.h"
#include "platform/posix/IniSectionIndex.h"

namespace platform::test {
namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

struct EntriesCase {
    const char* name;
    std::u16string text;
    std::u16string section;
    Entries expected;
};

void PrintTo(const EntriesCase& c, std::ostream* out) {
    *out << c.name;
}

class IniDocumentEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(IniDocumentEntries, GivesTheSectionsKeysAndValuesAsFindDoes) {
    const IniDocument document = IniDocument::parse(GetParam().text);
    const Entries entries = document.entries(GetParam().section);
    EXPECT_EQ(entries, GetParam().expected);
    // The index of all sections, made in one pass, gives the same.
    EXPECT_EQ(IniSectionIndex(document).entries(GetParam().section), GetParam().expected);
    // Every listed key must also be found by find, so both agree on which lines count as keys.
    for (const auto& [key, value] : entries) {
        ASSERT_TRUE(document.find(GetParam().section, key).has_value());
    }
}

// In the last cases, "[ ]" trims to an empty name that the lookup "" matches, and the two
// non-ASCII headers differ only in case, so each matches only itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentEntries,
    ::testing::Values(
        EntriesCase{"missing section", u"[a]\nx=1\n", u"b", {}},
        EntriesCase{"keys in file order, blanks trimmed, quotes taken off",
                    u"[a]\n b = 1 \nc=\" 2 \"\n",
                    u"a",
                    {{u"b", u"1"}, {u"c", u" 2 "}}},
        EntriesCase{"comments, blank lines and lines without '=' left out",
                    u"[a]\n; x=1\n\nnoise\nk=v\n",
                    u"a",
                    {{u"k", u"v"}}},
        EntriesCase{"section name matched without regard to case, ends at the next header",
                    u"[Main]\nk=1\n[other]\nk=2\n",
                    u"MAIN",
                    {{u"k", u"1"}}},
        EntriesCase{
            "only the first section of a name", u"[a]\nk=1\n[A]\nk=2\n", u"a", {{u"k", u"1"}}},
        EntriesCase{"a repeated key appears twice, the first as find() gives it",
                    u"[a]\nK=1\nk=2\n",
                    u"a",
                    {{u"K", u"1"}, {u"k", u"2"}}},
        EntriesCase{"CRLF line ends", u"[a]\r\nk=v\r\n", u"a", {{u"k", u"v"}}},
        EntriesCase{"keys before the first header belong to no section",
                    u"k=0\n[a]\nk=1\n",
                    u"a",
                    {{u"k", u"1"}}},
        EntriesCase{"blanks around the name in the header and in the lookup",
                    u"[ b ]\nk=0\n[\tA ]\nk=1\n",
                    u" a\t",
                    {{u"k", u"1"}}},
        EntriesCase{"an empty header is a section of its own",
                    u"[a]\nk=1\n[ ]\nk=2\n",
                    u"",
                    {{u"k", u"2"}}},
        EntriesCase{"only ASCII letters fold",
                    u"[\u00c4]\nk=1\n[\u00e4]\nk=2\n",
                    u"\u00e4",
                    {{u"k", u"2"}}}),
    [](const ::testing::TestParamInfo<EntriesCase>& tested) {
        // Cases are named by their index because the descriptions hold spaces and punctuation that
        // gtest does not allow in names.
        return "Case" + std::to_string(tested.index);
    });

}  // namespace
}  // namespace platform::test
