/*
 * Checks SkinCheckRadio as radio buttons and as a check box, drawn from a small skin whose fill
 * differs by state. The fixture loads that skin and places four radio boxes side by side under one
 * parent widget, with the first checked. The group test runs its cases in order against the same
 * boxes, so each case starts from the state the one before left. Other tests check that a checked
 * box shows the Down look, that a plain check box toggles outside the group, and that the caption
 * starts after the left caption margin.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ControlInput.h"
#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinCheckRadio.h"
#include "window/SkinData.h"

namespace window::test {
namespace {

// These repeat the hex values in RadioSkin; Caption is its Text colour, so the caption test can
// count caption pixels.
const QColor Unchecked(0x1a, 0x1d, 0x25);
const QColor Hovered(0x23, 0x27, 0x33);
const QColor Checked(0x14, 0x79, 0xb8);
const QColor Caption(0xff, 0xff, 0x00);

// FillDown is what a checked box shows; CaptionMargins reserves 22 px on the left, which the
// caption test uses as its boundary.
constexpr const char* RadioSkin =
    "[checkradio]\nFill=#1a1d25\nFillHover=#232733\nFillDown=#1479b8\nText=#ffff00\n"
    "CaptionMargins=22,0,0,0\n";

class SkinCheckRadioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.load(folder.writeSkin("light.ini", RadioSkin)));
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Owned by dialog through Qt parenting; dialog is declared after data, so it and its
            // boxes are destroyed before the skin data they point at.
            levels[i] = new SkinCheckRadio(SkinCheckRadio::Kind::RadioBox, &dialog);
            levels[i]->setSkinData(&data);
            // 40 px apart at 33 px wide, so no two boxes overlap.
            levels[i]->setGeometry(static_cast<int>(i) * 40, 0, 33, 25);
        }
        levels[0]->setChecked(true);
    }

    std::vector<bool> checkedLevels() const {
        std::vector<bool> checked;
        for (const SkinCheckRadio* level : levels) checked.push_back(level->isChecked());
        return checked;
    }

    SkinFolder folder;
    SkinData data;
    QWidget dialog;
    std::array<SkinCheckRadio*, 4> levels{};
};

struct GroupCase {
    const char* what;
    std::function<void(std::array<SkinCheckRadio*, 4>&)> act;
    std::vector<bool> checked;
};

// The backlight dialog's four levels: one group, one chosen.
TEST_F(SkinCheckRadioTest, RadioBoxesOfOneParentAreOneChoice) {
    const QPoint inside(5, 5);
    // Each case acts on the result of the one before; clicking the chosen box again keeps it
    // chosen rather than clearing it.
    const std::vector<GroupCase> cases = {
        {"third chosen", [&](auto& l) { click(*l[2], inside); }, {false, false, true, false}},
        {"chosen one clicked again",
         [&](auto& l) { click(*l[2], inside); },
         {false, false, true, false}},
        {"last chosen", [&](auto& l) { click(*l[3], inside); }, {false, false, false, true}},
        {"set by the program",
         [](auto& l) { l[1]->setChecked(true); },
         {false, true, false, false}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(levels);
        EXPECT_EQ(checkedLevels(), c.checked);
    }
}

TEST_F(SkinCheckRadioTest, CheckBoxTurnsOnAndOff) {
    SkinCheckRadio box(&dialog);
    box.setSkinData(&data);
    box.resize(33, 25);
    EXPECT_EQ(box.kind(), SkinCheckRadio::Kind::CheckBox);
    click(box, QPoint(5, 5));
    EXPECT_TRUE(box.isChecked());
    click(box, QPoint(5, 5));
    EXPECT_FALSE(box.isChecked());
    // It stays out of the radio boxes' group.
    EXPECT_TRUE(levels[0]->isChecked());
}

struct LookCase {
    const char* what;
    std::function<void(SkinCheckRadio&)> act;
    SkinState state;
    QColor fill;
};

TEST_F(SkinCheckRadioTest, CheckedShowsTheDownLookAndPressingDoesNot) {
    SkinCheckRadio& box = *levels[1];
    const QPoint inside(5, 5);
    // Run in order on levels[1]: pressing alone keeps the Hover look, only release checks it,
    // leaving keeps Down while checked, and checking another box in the group unchecks this one
    // back to Normal.
    const std::vector<LookCase> cases = {
        {"untouched", [](SkinCheckRadio&) {}, SkinState::Normal, Unchecked},
        {"pointer over", [&](SkinCheckRadio& b) { hover(b, inside); }, SkinState::Hover, Hovered},
        {"held", [&](SkinCheckRadio& b) { press(b, inside); }, SkinState::Hover, Hovered},
        {"let go: chosen", [&](SkinCheckRadio& b) { release(b, inside); }, SkinState::Down,
         Checked},
        {"pointer gone", [](SkinCheckRadio& b) { leave(b); }, SkinState::Down, Checked},
        {"another chosen", [this](SkinCheckRadio&) { levels[2]->setChecked(true); },
         SkinState::Normal, Unchecked},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(box);
        EXPECT_EQ(box.skinState(), c.state);
        // The centre pixel at the box's own size is its fill colour.
        EXPECT_EQ(grabbed(box, box.size()).pixelColor(box.width() / 2, box.height() / 2), c.fill);
    }
}

// The box is at the left; its caption must not be drawn over it.
TEST_F(SkinCheckRadioTest, CaptionStartsWhereTheCaptionAreaDoes) {
    SkinCheckRadio& box = *levels[0];
    QFont large = box.font();
    large.setPixelSize(20);
    large.setBold(true);
    box.setFont(large);
    box.setText(QStringLiteral("High"));
    const QSize size(160, 30);
    const QImage image = grabbed(box, size);
    // The 22 px box area must hold no caption pixel, the next 60 px must hold some, and nothing
    // may reach x 120 or beyond with this 20 px bold caption.
    EXPECT_EQ(countIn(image, QRect(0, 0, 22, size.height()), Caption), 0);
    EXPECT_GT(countIn(image, QRect(22, 0, 60, size.height()), Caption), 0);
    EXPECT_EQ(countIn(image, QRect(120, 0, 40, size.height()), Caption), 0);
}

}  // namespace
}  // namespace window::test
