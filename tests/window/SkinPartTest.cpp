/*
 * Loads a skin with two sections and checks the element that part() returns for a thumb or a
 * button. The described section gives the part its own keys, while the bare section has only
 * element keys, so its parts must be derived from the element. Each parameter names the section,
 * part and state, and the expected fill, border, text colour and radius. A separate test checks
 * that the neutral element used without any skin still gives a thumb that differs from its groove.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <ostream>
#include <string>

#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"
#include "window/SkinPart.h"

namespace window::test {
namespace {

// Both sections share Fill #101010, so the element-level fill check holds whichever section a case
// uses. described sets Radius 2 but ThumbRadius 5, which keeps the part's radius apart from the
// element's. bare adds TextHover for the derived hover case.
constexpr const char* PartSkin =
    "[described]\nFill=#101010\nText=#e0e0e0\nRadius=2\n"
    "ThumbFill=#200000\nThumbFillHover=#300000\nThumbBorder=#400000\nThumbRadius=5\n"
    "ButtonText=#00ff00\nButtonFillDisabled=#002000\n"
    "[bare]\nFill=#101010\nText=#e0e0e0\nTextHover=#ffffff\nRadius=3\n";

// Expected look of one part in one state; a default-constructed QColor expects no colour at all
// for that slot.
struct PartCase {
    const char* name;
    const char* element;
    SkinPart part;
    SkinState state;
    QColor fill;
    QColor border;
    QColor text;
    int radius;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const PartCase& c) {
    return out << c.name;
}

class SkinPartTest : public ::testing::TestWithParam<PartCase> {};

// A part reads like an element from the keys behind its name, states borrowing as everywhere;
// a part the section leaves out is drawn from the element's text colour.
TEST_P(SkinPartTest, PartIsReadFromItsKeysOrDerivedFromTheElement) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("parts.ini", PartSkin)));
    const PartCase& c = GetParam();
    const SkinElement* element = data.element(QString::fromLatin1(c.element));
    ASSERT_NE(element, nullptr);
    // The part's keys are no keys of the element's own.
    EXPECT_EQ(element->look(c.state).fill, QColor(0x10, 0x10, 0x10));

    // part() returns a SkinElement by value, so its look and radius are read from the copy.
    const SkinElement part = element->part(c.part);
    EXPECT_EQ(part.look(c.state).fill, c.fill);
    EXPECT_EQ(part.look(c.state).border, c.border);
    EXPECT_EQ(part.look(c.state).text, c.text);
    EXPECT_EQ(part.radius(), c.radius);
}

// Worked cases: a held thumb has no ThumbFillDown, so it borrows ThumbFillHover #300000 while
// ThumbBorder stays #400000. The described button has no fill key, so its fill is empty and its
// radius is 0. A bare thumb takes its fill from Text #e0e0e0 and its radius 3 from the element. On
// hover it takes TextHover #ffffff.
INSTANTIATE_TEST_SUITE_P(
    Parts, SkinPartTest,
    ::testing::Values(PartCase{"thumb", "described", SkinPart::Thumb, SkinState::Normal,
                               QColor(0x20, 0, 0), QColor(0x40, 0, 0),
                               SkinElement::neutral().look(SkinState::Normal).text, 5},
                      PartCase{"held_thumb_borrows_hover", "described", SkinPart::Thumb,
                               SkinState::Down, QColor(0x30, 0, 0), QColor(0x40, 0, 0),
                               SkinElement::neutral().look(SkinState::Down).text, 5},
                      PartCase{"button", "described", SkinPart::Button, SkinState::Normal, QColor(),
                               QColor(), QColor(0, 0xff, 0), 0},
                      PartCase{"disabled_button", "described", SkinPart::Button,
                               SkinState::Disabled, QColor(0, 0x20, 0), QColor(),
                               QColor(0, 0xff, 0), 0},
                      PartCase{"derived_thumb", "bare", SkinPart::Thumb, SkinState::Normal,
                               QColor(0xe0, 0xe0, 0xe0), QColor(), QColor(0xe0, 0xe0, 0xe0), 3},
                      PartCase{"derived_thumb_hover", "bare", SkinPart::Thumb, SkinState::Hover,
                               QColor(0xff, 0xff, 0xff), QColor(), QColor(0xff, 0xff, 0xff), 3},
                      PartCase{"derived_button", "bare", SkinPart::Button, SkinState::Normal,
                               QColor(), QColor(), QColor(0xe0, 0xe0, 0xe0), 3}),
    [](const ::testing::TestParamInfo<PartCase>& tested) {
        // gtest needs test names made only of letters, digits and underscores, so the names in the
        // cases above use underscores.
        return std::string(tested.param.name);
    });

// Controls without a skin still show a thumb that stands out from the groove.
TEST(SkinPartNeutralTest, NeutralThumbStandsOutFromTheNeutralGroove) {
    const SkinElement& neutral = SkinElement::neutral();
    EXPECT_NE(neutral.part(SkinPart::Thumb).look(SkinState::Normal).fill,
              neutral.look(SkinState::Normal).fill);
    // Even the neutral button part must have a usable text colour, or its arrows would have
    // nothing to be drawn in.
    EXPECT_TRUE(neutral.part(SkinPart::Button).look(SkinState::Normal).text.isValid());
}

}  // namespace
}  // namespace window::test
