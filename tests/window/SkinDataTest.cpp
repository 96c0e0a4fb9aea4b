/*
 * Checks how SkinData reads an INI-style skin file into elements and how each element answers for
 * a state. Each test writes its skin text through SkinFolder, loads it, then looks up sections by
 * name and compares colours, sizes, captions and pictures, often also drawing the element with
 * drawn and sampling its centre pixel. Names match regardless of case and the first of duplicate
 * sections wins. A state without its own value borrows one, and bad values are dropped one at a
 * time. Files may be UTF-8, with or without a byte order mark, or UTF-16LE, and an unreadable skin
 * leaves the neutral look.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"

namespace window::test {
namespace {

const QColor Blue = QColor(0, 0, 255);
const QColor Red = QColor(255, 0, 0);

// The fill a missing, unknown or unloaded element is drawn with in a state, used as the expected
// colour.
QColor neutralFill(SkinState state) {
    return SkinElement::neutral().look(state).fill;
}

TEST(SkinDataTest, ElementNamesMatchWhateverTheirCase) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", "[p1Button]\nFill=#2b2f3a\n")));

    // Four spellings of one section name, all expected to find [p1Button].
    for (const char* name : {"p1button", "P1BUTTON", "p1Button", "P1bUtToN"}) {
        SCOPED_TRACE(name);
        const SkinElement* element = data.element(QString::fromLatin1(name));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->look(SkinState::Normal).fill, QColor(0x2b, 0x2f, 0x3a));
    }
    // Apart from case the name must match exactly: a longer name or a prefix finds nothing.
    EXPECT_EQ(data.element("p1button2"), nullptr);
    EXPECT_EQ(data.element("p1butto"), nullptr);
}

TEST(SkinDataTest, FirstSectionOfANameWins) {
    const SkinFolder folder;
    SkinData data;
    // [form] and [FORM] are one name regardless of case; the first section's Fill is kept and the
    // second's keys, Text included, are not merged in.
    ASSERT_TRUE(data.load(folder.writeSkin(
        "main.ini", "[form]\nFill=#0000ff\n[FORM]\nFill=#ff0000\nText=#ff0000\n")));

    const SkinElement* form = data.element("form");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->look(SkinState::Normal).fill, Blue);
    // Checked only as not Red, since the text colour that applies instead is not given here.
    EXPECT_NE(form->look(SkinState::Normal).text, Red);
}

// The colours expected from PartialSection in one state.
struct StateCase {
    SkinState state;
    QColor fill;
    QColor border;
    QColor text;
};

std::ostream& operator<<(std::ostream& out, const StateCase& c) {
    return out << "state " << static_cast<int>(c.state);
}

// A section that gives only some states: the others borrow, a pressed control from its hover.
constexpr const char* PartialSection =
    "[partial]\n"
    "Fill=#101010\n"
    "FillHover=#202020\n"
    "Border=#111111\n"
    "BorderDown=#333333\n"
    "Text=#eeeeee\n";

class StateFallbackTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateFallbackTest, StateWithoutItsOwnColourBorrowsOne) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", PartialSection)));
    const SkinElement* element = data.element("partial");
    ASSERT_NE(element, nullptr);

    const StateCase& expected = GetParam();
    EXPECT_EQ(element->look(expected.state).fill, expected.fill);
    EXPECT_EQ(element->look(expected.state).border, expected.border);
    EXPECT_EQ(element->look(expected.state).text, expected.text);
    // The drawn centre equals the fill except when Disabled: without disabled colours of its own
    // the element is drawn dimmed, so the centre differs from #101010.
    EXPECT_EQ(centreOf(drawn(data, "partial", expected.state)) == expected.fill,
              expected.state != SkinState::Disabled)
        << "a disabled look of its own is missing, so the normal one is drawn dimmed";
}

// Traced from PartialSection: Hover has its own fill #202020 and borrows the normal border; Down
// has no fill and takes Hover's #202020, but has its own border #333333; Disabled takes every
// normal value.
INSTANTIATE_TEST_SUITE_P(
    PartialSkin, StateFallbackTest,
    ::testing::Values(StateCase{SkinState::Normal, QColor(0x10, 0x10, 0x10),
                                QColor(0x11, 0x11, 0x11), QColor(0xee, 0xee, 0xee)},
                      StateCase{SkinState::Hover, QColor(0x20, 0x20, 0x20),
                                QColor(0x11, 0x11, 0x11), QColor(0xee, 0xee, 0xee)},
                      StateCase{SkinState::Down, QColor(0x20, 0x20, 0x20), QColor(0x33, 0x33, 0x33),
                                QColor(0xee, 0xee, 0xee)},
                      StateCase{SkinState::Disabled, QColor(0x10, 0x10, 0x10),
                                QColor(0x11, 0x11, 0x11), QColor(0xee, 0xee, 0xee)}));

// With FillDisabled and TextDisabled given, the element has a disabled look of its own, so it is
// not dimmed and the disabled fill draws exactly as written.
TEST(SkinDataTest, EachStateDrawsItsOwnColours) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini",
                                           "[full]\n"
                                           "Fill=#101010\nFillHover=#202020\n"
                                           "FillDown=#303030\nFillDisabled=#404040\n"
                                           "TextDisabled=#777777\n")));
    const SkinElement* element = data.element("full");
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->dimsWhenDisabled());
    EXPECT_EQ(element->textColour(SkinState::Disabled), QColor(0x77, 0x77, 0x77));

    const std::vector<std::pair<SkinState, QColor>> expected = {
        {SkinState::Normal, QColor(0x10, 0x10, 0x10)},
        {SkinState::Hover, QColor(0x20, 0x20, 0x20)},
        {SkinState::Down, QColor(0x30, 0x30, 0x30)},
        {SkinState::Disabled, QColor(0x40, 0x40, 0x40)},
    };
    for (const auto& [state, fill] : expected) {
        SCOPED_TRACE(static_cast<int>(state));
        EXPECT_EQ(centreOf(drawn(data, "full", state)), fill);
    }
}

// Without Text the caption colour falls back to the neutral element's, so captions still get a
// usable colour.
TEST(SkinDataTest, ElementWithoutTextColourKeepsReadableCaptions) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", "[bare]\nFill=#101010\n")));

    EXPECT_EQ(data.textColour("bare", SkinState::Normal),
              SkinElement::neutral().textColour(SkinState::Normal));
}

struct CaptionCase {
    const char* element;
    SkinState state;
    QString caption;
};

std::ostream& operator<<(std::ostream& out, const CaptionCase& c) {
    return out << c.element << " state " << static_cast<int>(c.state);
}

// The escapes go into a narrow literal, which is why the text is read with fromUtf8 below; this
// assumes a UTF-8 execution character set.
constexpr const char* CaptionSkin =
    "[play]\nCaption=\u25b6 ; the symbol alone\nCaptionDown=\u275a\u275a\n"
    "[words]\nCaption=  UPLOAD  \nCaptionDisabled=\"R&D\"\n"
    "[blank]\nFill=#101010\n";

class CaptionValueTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionValueTest, StateWithoutItsOwnCaptionBorrowsOne) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", QString::fromUtf8(CaptionSkin))));
    const SkinElement* element = data.element(QString::fromLatin1(GetParam().element));
    ASSERT_NE(element, nullptr);

    EXPECT_EQ(element->look(GetParam().state).caption, GetParam().caption);
    // A caption is no look of its own: without disabled colours the element is still dimmed.
    EXPECT_TRUE(element->dimsWhenDisabled());
}

// play's Hover and Disabled take the normal caption while Down has its own; words' Down takes the
// normal one; the remark is cut, spaces are trimmed, quotes are removed with the ampersand kept,
// and blank has no caption.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionValueTest,
    ::testing::Values(CaptionCase{"play", SkinState::Normal, QStringLiteral("\u25b6")},
                      CaptionCase{"play", SkinState::Hover, QStringLiteral("\u25b6")},
                      CaptionCase{"play", SkinState::Down, QStringLiteral("\u275a\u275a")},
                      CaptionCase{"play", SkinState::Disabled, QStringLiteral("\u25b6")},
                      CaptionCase{"words", SkinState::Normal, QStringLiteral("UPLOAD")},
                      CaptionCase{"words", SkinState::Down, QStringLiteral("UPLOAD")},
                      CaptionCase{"words", SkinState::Disabled, QStringLiteral("R&D")},
                      CaptionCase{"blank", SkinState::Normal, QString()},
                      CaptionCase{"blank", SkinState::Down, QString()}));

struct ColourCase {
    const char* written;
    // An invalid colour means the Fill line was ignored and Normal has no fill.
    QColor read;  // invalid: the value is ignored
};

// Quoted so that empty or space-padded values stay visible in test output.
std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
    return out << '"' << c.written << '"';
}

class ColourValueTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourValueTest, ValueIsReadOrIgnored) {
    const SkinFolder folder;
    SkinData data;
    const QString text = QStringLiteral("[one]\nFill=%1\nFillHover=#0000ff\n")
                             .arg(QString::fromUtf8(GetParam().written));
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", text)));
    const SkinElement* element = data.element("one");
    ASSERT_NE(element, nullptr);

    EXPECT_EQ(element->look(SkinState::Normal).fill, GetParam().read);
    // One bad value costs that value only.
    EXPECT_EQ(element->look(SkinState::Hover).fill, Blue);
}

// Whitespace around a value and a remark after whitespace and ';' are removed, quotes are
// stripped, and #rgb, #argb and named colours are read; "#802b2f3a" gives alpha 0x80. A ';' with
// no space before it stays in the value, so "#2b2f3a;slate" is ignored, as are a five-digit hex
// and an empty value.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourValueTest,
    ::testing::Values(ColourCase{"#2b2f3a", QColor(0x2b, 0x2f, 0x3a)},
                      ColourCase{"   #2b2f3a   ", QColor(0x2b, 0x2f, 0x3a)},
                      ColourCase{"#2b2f3a ; slate", QColor(0x2b, 0x2f, 0x3a)},
                      ColourCase{"#2b2f3a\t;slate", QColor(0x2b, 0x2f, 0x3a)},
                      ColourCase{"\"#2b2f3a\"", QColor(0x2b, 0x2f, 0x3a)},
                      ColourCase{"#fff", QColor(0xff, 0xff, 0xff)},
                      ColourCase{"#802b2f3a", QColor(0x2b, 0x2f, 0x3a, 0x80)},
                      ColourCase{"darkred", QColor(0x8b, 0, 0)}, ColourCase{"nonsense", QColor()},
                      ColourCase{"#12345", QColor()}, ColourCase{"#2b2f3a;slate", QColor()},
                      ColourCase{"; nothing but a remark", QColor()}, ColourCase{"", QColor()}));

struct SizeCase {
    const char* written;
    int radius;
    int borderWidth;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    return out << '"' << c.written << '"';
}

class SizeValueTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeValueTest, SizeIsReadOrLeftAtItsDefault) {
    const SkinFolder folder;
    SkinData data;
    const QString written = QString::fromUtf8(GetParam().written);
    ASSERT_TRUE(data.load(folder.writeSkin(
        "main.ini", QStringLiteral("[one]\nRadius=%1\nBorderWidth=%1\n").arg(written))));
    const SkinElement* element = data.element("one");
    ASSERT_NE(element, nullptr);

    EXPECT_EQ(element->radius(), GetParam().radius);
    EXPECT_EQ(element->borderWidth(), GetParam().borderWidth);
}

// A non-negative integer is read and its remark dropped; negatives, words and decimals leave the
// defaults, radius 0 and border width 1.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeValueTest,
                         ::testing::Values(SizeCase{"4", 4, 4}, SizeCase{"0", 0, 0},
                                           SizeCase{" 3 ; px", 3, 3}, SizeCase{"-2", 0, 1},
                                           SizeCase{"wide", 0, 1}, SizeCase{"2.5", 0, 1}));

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c) {
    return out << c.name;
}

// Writes the FF FE byte order mark, then each UTF-16 unit low byte first, e.g. 'K' (0x004B) gives
// 4B 00.
QByteArray utf16Le(const QString& text) {
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar unit : text) {
        bytes.append(static_cast<char>(unit.unicode() & 0xff));
        bytes.append(static_cast<char>(unit.unicode() >> 8));
    }
    return bytes;
}

// A non-ASCII section name, a non-ASCII caption and CRLF line ends, so each encoding case tests
// both decoding and line splitting.
const QString EncodedSkin = QStringLiteral("[Knöpfe]\r\nFill=#2b2f3a\r\nCaption=\u21ba\r\n");

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, SkinIsReadInEveryEncodingOfProfileFiles) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.write("main.ini", GetParam().bytes)));

    // Only the ASCII letters differ in case from the section name; the ö matches as written.
    const SkinElement* element = data.element(QStringLiteral("KNöPFE"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->look(SkinState::Normal).fill, QColor(0x2b, 0x2f, 0x3a));
    EXPECT_EQ(element->look(SkinState::Normal).caption, QStringLiteral("\u21ba"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingTest,
                         ::testing::Values(EncodingCase{"utf8", EncodedSkin.toUtf8()},
                                           EncodingCase{
                                               "utf8_with_mark",
                                               QByteArray("\xef\xbb\xbf") + EncodedSkin.toUtf8()},
                                           EncodingCase{"utf16le", utf16Le(EncodedSkin)}),
                         [](const ::testing::TestParamInfo<EncodingCase>& tested) {
                             return std::string(tested.param.name);
                         });

// Pictures live beside the skin file, not beside the program.
class SkinPictureTest : public ::testing::Test {
  protected:
    // The picture goes under skins/pics while the skin goes to skins/main.ini, so relative
    // references must resolve against the skin's own folder.
    void SetUp() override { folder.writePicture("skins/pics/red.png", Red); }

    // Loads a skin in skins/ whose element "picture" has a blue fill and the given lines.
    const SkinElement* loadWith(const QString& lines) {
        const QString text = QStringLiteral("[picture]\nFill=#0000ff\n") + lines;
        if (!data.load(folder.writeSkin("skins/main.ini", text))) return nullptr;
        return data.element("picture");
    }

    SkinFolder folder;
    SkinData data;
};

TEST_F(SkinPictureTest, PictureIsFoundBesideTheSkinFile) {
    // Forward slashes, backslashes, a quoted value with a remark, and an absolute path must all
    // find the same picture.
    const std::vector<QString> references = {
        QStringLiteral("pics/red.png"),
        QStringLiteral("pics\\red.png"),
        QStringLiteral("\"pics/red.png\" ; red"),
        folder.path("skins/pics/red.png"),
    };
    for (const QString& reference : references) {
        SCOPED_TRACE(reference.toStdString());
        const SkinElement* element = loadWith(QStringLiteral("Picture=%1\n").arg(reference));
        ASSERT_NE(element, nullptr);
        EXPECT_FALSE(element->look(SkinState::Normal).picture.isNull());
        EXPECT_EQ(centreOf(drawn(data, "picture", SkinState::Normal)), Red);
    }
}

TEST_F(SkinPictureTest, ElementWithoutItsPictureIsDrawnFromItsColours) {
    folder.write("skins/pics/broken.png", "not a picture");
    // A missing file, a file that is no image, and a name looked for beside the skin rather than
    // in pics each leave the picture null, so the blue fill is drawn.
    for (const char* reference : {"pics/absent.png", "pics/broken.png", "red.png"}) {
        SCOPED_TRACE(reference);
        const SkinElement* element =
            loadWith(QStringLiteral("Picture=%1\n").arg(QString::fromUtf8(reference)));
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->look(SkinState::Normal).picture.isNull());
        EXPECT_EQ(centreOf(drawn(data, "picture", SkinState::Normal)), Blue);
    }
}

TEST_F(SkinPictureTest, StatePictureIsDrawnInThatStateOnly) {
    ASSERT_NE(loadWith(QStringLiteral("PictureHover=pics/red.png\n")), nullptr);

    // Only PictureHover is given: Normal has no picture, and Down borrows Hover's as it does for
    // fills.
    EXPECT_EQ(centreOf(drawn(data, "picture", SkinState::Normal)), Blue);
    EXPECT_EQ(centreOf(drawn(data, "picture", SkinState::Hover)), Red);
    EXPECT_EQ(centreOf(drawn(data, "picture", SkinState::Down)), Red);
}

struct UnreadableCase {
    const char* name;
    // Builds the path to load from the folder, writing files first where the case needs them.
    QString (*path)(const SkinFolder&);
};

std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) {
    return out << c.name;
}

class UnreadableSkinTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSkinTest, SkinThatCannotBeReadLeavesTheNeutralLook) {
    const SkinFolder folder;
    SkinData data;
    // A good load comes first, so the test shows that a failed load also drops what was loaded
    // before.
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", "[form]\nFill=#ff0000\n")));

    EXPECT_FALSE(data.load(GetParam().path(folder)));
    EXPECT_FALSE(data.loaded());
    EXPECT_EQ(data.element("form"), nullptr);
    for (const SkinState state : {SkinState::Normal, SkinState::Hover, SkinState::Down}) {
        EXPECT_EQ(centreOf(drawn(data, "form", state)), neutralFill(state));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnreadableSkinTest,
    ::testing::Values(UnreadableCase{"missing_file",
                                     [](const SkinFolder& folder) {
                                         return folder.path("absent.ini");
                                     }},
                      UnreadableCase{"folder",
                                     [](const SkinFolder& folder) {
                                         // A file inside makes the skins folder exist, so the load
                                         // fails because the path is a folder, not because it is
                                         // missing.
                                         folder.write("skins/placeholder", "");
                                         return folder.path("skins");
                                     }},
                      UnreadableCase{"empty_path", [](const SkinFolder&) { return QString(); }}),
    [](const ::testing::TestParamInfo<UnreadableCase>& tested) {
        return std::string(tested.param.name);
    });

// A default SkinData draws any name with the neutral fills, and load is never called.
TEST(SkinDataTest, SkinNeverLoadedDrawsTheNeutralLook) {
    const SkinData data;
    EXPECT_FALSE(data.loaded());
    EXPECT_EQ(centreOf(drawn(data, "p1button", SkinState::Normal)), neutralFill(SkinState::Normal));
    EXPECT_EQ(centreOf(drawn(data, "p1button", SkinState::Hover)), neutralFill(SkinState::Hover));
}

TEST(SkinDataTest, ReadableSkinDrawsUnknownElementsNeutral) {
    const SkinFolder folder;
    SkinData data;
    // A file holding only a remark still loads, so loaded() is true, yet it has no elements and
    // unknown names draw neutral.
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", "; nothing skinned yet\n")));
    EXPECT_TRUE(data.loaded());
    EXPECT_EQ(centreOf(drawn(data, "form", SkinState::Normal)), neutralFill(SkinState::Normal));
}

}  // namespace
}  // namespace window::test
