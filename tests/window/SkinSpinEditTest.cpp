/*
 * Drives a SkinSpinEdit, whose value signal is QDoubleSpinBox's, set up like the backlight
 * dialog's 0 to 255 colour fields. Some tests reshape it into the macro editor's one-decimal pause
 * field. Typing goes into the embedded QLineEdit, and the tests check how typed text becomes a
 * value within the range, decimals and length. They also check how the arrows step and are
 * disabled at the ends, where the typing area sits beside the arrows, and which skin colours the
 * text and arrows take.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinData.h"
#include "window/SkinSpinEdit.h"

namespace window::test {
namespace {

// FieldText and OtherText match the Text keys of the spinedit and other sections. The arrow
// colours match spinedit's ButtonText and ButtonTextDisabled.
const QColor FieldText(0xe8, 0xee, 0xf8);
const QColor OtherText(0xff, 0xff, 0x00);
const QColor ArrowColour(0x00, 0xff, 0x00);
const QColor BlockedArrow(0x00, 0x00, 0xff);

constexpr const char* SpinSkin =
    "[spinedit]\nFill=#0f1115\nBorder=#3a4152\nText=#e8eef8\nRadius=3\n"
    "ButtonText=#00ff00\nButtonTextDisabled=#0000ff\n"
    "[other]\nFill=#202020\nText=#ffff00\n";

class SkinSpinEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.load(folder.writeSkin("spin.ini", SpinSkin)));
        spin.setSkinData(&data);
        // The backlight dialog's colour fields.
        spin.setRange(0, 255);
        spin.resize(60, 20);
    }

    // Types over whatever the field shows; the typing ends with Enter when told.
    void typeOver(const QString& text, bool enter = true) {
        // Selecting everything first makes the typed text replace the shown number instead of
        // joining it.
        spin.selectAll();
        type(spin, text);
        if (enter) pressKey(spin, Qt::Key_Return);
    }
    // The macro editor's pause: one decimal, 0 to 6.3 seconds.
    void makePauseField() {
        // 46 pixels wide with a step of 0.1, so the arrow tests start from tenths.
        spin.setDecimals(1);
        spin.setRange(0, 6.3);
        spin.setSingleStep(0.1);
        spin.resize(46, 20);
    }
    // The first QLineEdit child is the typing area whose geometry and palette the tests read.
    QLineEdit* editor() const { return spin.findChild<QLineEdit*>(); }

    SkinFolder folder;
    SkinData data;
    SkinSpinEdit spin;
};

struct TypedCase {
    const char* typed;
    double value;
    QString shown;
};

// A number beyond the range is taken as the nearest end of it once the typing ends.
TEST_F(SkinSpinEditTest, TypedNumbersAreTakenWithinTheRange) {
    std::optional<double> reported;
    // reported keeps the last value sent by valueChanged. Every expected value differs from the
    // starting 100, so the signal must fire for each case.
    QObject::connect(&spin, &QDoubleSpinBox::valueChanged, [&](double v) { reported = v; });
    // "300" is clamped to 255 and "-5" to 0. The trailing letter of "7x" is not kept, leaving 7.
    const std::vector<TypedCase> cases = {
        {"42", 42, QStringLiteral("42")},
        {"300", 255, QStringLiteral("255")},
        {"-5", 0, QStringLiteral("0")},
        {"7x", 7, QStringLiteral("7")},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        spin.setValue(100);
        reported.reset();
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_EQ(spin.value(), c.value);
        EXPECT_EQ(spin.text(), c.shown);
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, c.value);
    }
}

TEST_F(SkinSpinEditTest, PauseFieldTakesOneDecimalUpToItsMaximum) {
    makePauseField();
    // With one decimal, "6.35" ends as 6.3, the maximum. "9" is clamped to the same 6.3.
    const std::vector<TypedCase> cases = {
        {"2.5", 2.5, QStringLiteral("2.5")},
        {"6.35", 6.3, QStringLiteral("6.3")},
        {"9", 6.3, QStringLiteral("6.3")},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        spin.setValue(1);
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(spin.value(), c.value);
        EXPECT_EQ(spin.text(), c.shown);
    }
}

TEST_F(SkinSpinEditTest, TypingStopsAtTheMaximumLength) {
    spin.setRange(0, 9999999);
    // Only the first five of the seven typed digits are kept, giving 12345.
    spin.setMaxLength(5);
    typeOver(QStringLiteral("1234567"));
    EXPECT_EQ(spin.value(), 12345);
}

// With a step of 0.1, up from 0 gives 0.1. After the step is widened to 0.5, up gives 0.6 and down
// returns to 0.1. EXPECT_DOUBLE_EQ allows the small rounding error in these sums. At 0 and at 6.3,
// the arrow that cannot move is disabled and clicking it changes nothing.
TEST_F(SkinSpinEditTest, ArrowsStepByTheCurrentStepAndStopAtTheEnds) {
    makePauseField();
    const QPoint up = spin.arrowRect(Qt::UpArrow).center();
    const QPoint down = spin.arrowRect(Qt::DownArrow).center();
    spin.setValue(0);
    EXPECT_EQ(spin.arrowState(Qt::DownArrow), SkinState::Disabled);
    click(spin, down);
    EXPECT_DOUBLE_EQ(spin.value(), 0);
    click(spin, up);
    EXPECT_DOUBLE_EQ(spin.value(), 0.1);
    // The macro editor widens the step for longer pauses.
    spin.setSingleStep(0.5);
    click(spin, up);
    EXPECT_DOUBLE_EQ(spin.value(), 0.6);
    click(spin, down);
    EXPECT_DOUBLE_EQ(spin.value(), 0.1);
    spin.setValue(6.3);
    EXPECT_EQ(spin.arrowState(Qt::UpArrow), SkinState::Disabled);
    click(spin, up);
    EXPECT_DOUBLE_EQ(spin.value(), 6.3);
}

TEST_F(SkinSpinEditTest, HeldArrowShowsItsDownLook) {
    spin.setValue(10);
    const QPoint up = spin.arrowRect(Qt::UpArrow).center();
    press(spin, up);
    EXPECT_EQ(spin.arrowState(Qt::UpArrow), SkinState::Down);
    EXPECT_EQ(spin.arrowState(Qt::DownArrow), SkinState::Normal);
    release(spin, up);
    EXPECT_NE(spin.arrowState(Qt::UpArrow), SkinState::Down);
}

// The typing area must leave the arrows free, or it would take their clicks.
TEST_F(SkinSpinEditTest, TypingAreaLiesInsideTheFrameBesideTheArrows) {
    // 46 is the pause field's width and 60 the colour field's. 120 by 40 checks a larger layout.
    for (const QSize size : {QSize(46, 20), QSize(60, 20), QSize(120, 40)}) {
        SCOPED_TRACE(size.width());
        // Drawn as on screen, where it has been told its size.
        grabbed(spin, size);
        const QRect typing = editor()->geometry();
        EXPECT_TRUE(spin.rect().contains(typing));
        EXPECT_FALSE(typing.intersects(spin.arrowRect(Qt::UpArrow)));
        EXPECT_FALSE(typing.intersects(spin.arrowRect(Qt::DownArrow)));
        // The typing area must keep at least a third of the width, so the number stays readable.
        EXPECT_GE(typing.width(), size.width() / 3);
        EXPECT_EQ(spin.arrowRect(Qt::UpArrow).right(), spin.arrowRect(Qt::DownArrow).right());
        EXPECT_LT(spin.arrowRect(Qt::UpArrow).top(), spin.arrowRect(Qt::DownArrow).top());
    }
}

TEST_F(SkinSpinEditTest, NumberAndArrowsTakeTheElementsColours) {
    // The editor's text colour follows the element before anything is drawn.
    EXPECT_EQ(editor()->palette().color(QPalette::Active, QPalette::Text), FieldText);
    spin.setValue(0);
    const QImage image = grabbed(spin, QSize(120, 40));
    EXPECT_GT(countIn(image, spin.arrowRect(Qt::UpArrow), ArrowColour), 0);
    EXPECT_GT(countIn(image, spin.arrowRect(Qt::DownArrow), BlockedArrow), 0);
    EXPECT_EQ(countIn(image, spin.arrowRect(Qt::DownArrow), ArrowColour), 0);

    // Switching to the other section changes the editor's palette to that section's Text.
    spin.setSkinElement(QStringLiteral("other"));
    EXPECT_EQ(editor()->palette().color(QPalette::Active, QPalette::Text), OtherText);
    // Without a Button part the arrows are drawn in the element's text colour.
    EXPECT_GT(countIn(grabbed(spin, QSize(120, 40)), spin.arrowRect(Qt::UpArrow), OtherText), 0);
}

}  // namespace
}  // namespace window::test
