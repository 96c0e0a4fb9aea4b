/*
 * Runs every skinned control type through one set of parameterised checks against the small skin
 * in WidgetSkin. The skinElement property picks what is painted, names match without regard to
 * case, an unknown element or a missing skin paints the neutral look, disabling shows the disabled
 * fill, and changing element or skin repaints a shown control unasked. SkinButton then gets its
 * own checks of how pointer, press, check and enable map to a SkinState, and of which caption it
 * shows and in what colour. Child QLabels and the default element of SkinBackground close the
 * file.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ControlInput.h"
#include "Pixels.h"
#include "SkinFolder.h"
#include "window/SkinBackground.h"
#include "window/SkinButton.h"
#include "window/SkinCheckRadio.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"
#include "window/SkinPanel.h"
#include "window/SkinScrollBar.h"
#include "window/SkinSlider.h"
#include "window/SkinSpinEdit.h"

namespace window::test {
namespace {

// Each constant repeats a value from WidgetSkin below, so a painted pixel can be compared with it
// exactly.
const QColor PlainFill = QColor(0x23, 0x27, 0x33);
const QColor SelectedFill = QColor(0x14, 0x79, 0xb8);
const QColor PlainText = QColor(0xc9, 0xd1, 0xe0);
const QColor SelectedText = QColor(0xff, 0xff, 0x00);
const QColor FormFill = QColor(0x12, 0x14, 0x19);

// [plain] gives a fill for every state, which the button steps and the disabled check read back;
// [selected] differs in both fill and text; [labelled] alone carries a caption, with a different
// one when pressed.
constexpr const char* WidgetSkin =
    "[form]\nFill=#121419\nText=#c9d1e0\n"
    "[plain]\nFill=#232733\nFillHover=#2d3344\nFillDown=#181b23\nFillDisabled=#1a1d24\n"
    "Border=#3a4152\nText=#c9d1e0\nRadius=4\n"
    "[selected]\nFill=#1479b8\nBorder=#3cc4ff\nText=#ffff00\nRadius=4\n"
    "[labelled]\nFill=#232733\nText=#ffff00\nCaption=MW\nCaptionDown=OK\n";

// The look a control falls back to when it has no skin or its element name is not in the skin.
QColor neutralFill(SkinState state) {
    return SkinElement::neutral().look(state).fill;
}

// Every skinned control, made the same way, so each case runs against all of them: drawn at
// size, where `bare` shows the element itself, clear of thumbs, arrows and numbers.
struct WidgetKind {
    const char* name;
    // Builds a control already given the skin, or given none when passed nullptr.
    std::function<std::unique_ptr<QWidget>(const SkinData*)> make;
    // Swaps the skin of a control built by make; setSkinData is called on the concrete type, as
    // QWidget does not have it.
    std::function<void(QWidget&, const SkinData*)> setSkin;
    QSize size = QSize(80, 40);
    QPoint bare = QPoint(40, 20);
};

std::ostream& operator<<(std::ostream& out, const WidgetKind& kind) {
    return out << kind.name;
}

template <typename Widget>
WidgetKind kindOf(const char* name, QSize size = QSize(80, 40), QPoint bare = QPoint(40, 20)) {
    return {name,
            [](const SkinData* data) {
                auto widget = std::make_unique<Widget>();
                widget->setSkinData(data);
                // Converted to a pointer to QWidget so all kinds share one std::function type.
                return std::unique_ptr<QWidget>(std::move(widget));
            },
            [](QWidget& widget, const SkinData* data) {
                static_cast<Widget&>(widget).setSkinData(data);
            },
            size, bare};
}

// Counts the paint events a control receives.
class PaintCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false lets the paint event go on to the control, so counting does not change
        // what is drawn.
        return false;
    }
};

class SkinnedWidgetTest : public ::testing::TestWithParam<WidgetKind> {
  protected:
    // An ASSERT in SetUp ends the test before its body runs if the skin fails to load.
    void SetUp() override { ASSERT_TRUE(data.load(folder.writeSkin("main.ini", WidgetSkin))); }

    std::unique_ptr<QWidget> make(const SkinData* from) const { return GetParam().make(from); }
    QColor bareOf(QWidget& widget) const {
        // Grabs the control at its kind's size and reads the one pixel where only the element's
        // fill is drawn.
        return grabbed(widget, GetParam().size).pixelColor(GetParam().bare);
    }

    SkinFolder folder;
    SkinData data;
};

TEST_P(SkinnedWidgetTest, SwitchingTheElementChangesWhatIsPainted) {
    const auto widget = make(&data);

    // QObject::setProperty returns true only for a declared Q_PROPERTY, so these asserts also
    // check that each control declares skinElement rather than gaining a dynamic property.
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("plain")));
    EXPECT_EQ(bareOf(*widget), PlainFill);
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("selected")));
    EXPECT_EQ(widget->property("skinElement").toString(), QStringLiteral("selected"));
    EXPECT_EQ(bareOf(*widget), SelectedFill);
    // Upper case finds the [plain] element too: element names match without regard to case.
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("PLAIN")));
    EXPECT_EQ(bareOf(*widget), PlainFill);
}

// A window shows a state by switching a control's element: the control on screen must follow
// without being told to repaint.
TEST_P(SkinnedWidgetTest, SwitchingTheElementOrSkinRepaintsAShownControl) {
    const auto widget = make(&data);
    widget->resize(GetParam().size);
    PaintCounter paints;
    widget->installEventFilter(&paints);
    widget->show();
    // The first paint after show is waited for and then reset, so each count below sees only the
    // repaint caused by one change.
    ASSERT_TRUE(afterEvents([&] { return paints.count > 0; }));

    paints.count = 0;
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("selected")));
    EXPECT_TRUE(afterEvents([&] { return paints.count > 0; })) << "element";
    paints.count = 0;
    // Taking the skin away counts as a change of skin and must also bring a paint.
    GetParam().setSkin(*widget, nullptr);
    EXPECT_TRUE(afterEvents([&] { return paints.count > 0; })) << "skin";
    // Nothing else asks for a paint: a control that repaints all the time would pass above.
    paints.count = 0;
    EXPECT_FALSE(afterEvents([&] { return paints.count > 0; }));
}

TEST_P(SkinnedWidgetTest, UnknownElementIsPaintedNeutral) {
    const auto widget = make(&data);
    // A name that no section of WidgetSkin uses.
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("t15button")));
    EXPECT_EQ(bareOf(*widget), neutralFill(SkinState::Normal));
}

TEST_P(SkinnedWidgetTest, WidgetWithoutSkinIsPaintedNeutral) {
    const auto widget = make(nullptr);
    // The element exists in the skin, yet with no skin given the control paints neutral.
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("plain")));
    EXPECT_EQ(bareOf(*widget), neutralFill(SkinState::Normal));
}

TEST_P(SkinnedWidgetTest, DisabledWidgetShowsTheDisabledLook) {
    const auto widget = make(&data);
    ASSERT_TRUE(widget->setProperty("skinElement", QStringLiteral("plain")));
    widget->setEnabled(false);
    // The FillDisabled value of [plain].
    EXPECT_EQ(bareOf(*widget), QColor(0x1a, 0x1d, 0x24));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, SkinnedWidgetTest,
    ::testing::Values(kindOf<SkinButton>("button"), kindOf<SkinPanel>("panel"),
                      kindOf<SkinBackground>("background"), kindOf<SkinCheckRadio>("checkradio"),
                      kindOf<SkinSlider>("slider"), kindOf<SkinSpinEdit>("spinedit"),
                      // Clear of both arrows and of the thumb at the top.
                      kindOf<SkinScrollBar>("scrollbar", QSize(20, 160), QPoint(10, 110))),
    [](const ::testing::TestParamInfo<WidgetKind>& tested) {
        // Names each instance after its kind, so a failure names the control rather than an index.
        return std::string(tested.param.name);
    });

class SkinButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.load(folder.writeSkin("main.ini", WidgetSkin)));
        button.setSkinData(&data);
        // Every button test starts from [plain] in its normal state.
        button.setSkinElement(QStringLiteral("plain"));
    }

    // Strokes wide enough that whole pixels take the caption's colour, not only blends of it.
    void useLargeFont() {
        QFont large = button.font();
        large.setPixelSize(28);
        large.setBold(true);
        button.setFont(large);
    }

    void hover() {
        // QCoreApplication::sendEvent delivers at once, so the button has seen the pointer enter
        // before the next check runs.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &enter);
    }

    void leave() {
        QEvent leaving(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leaving);
    }

    SkinFolder folder;
    SkinData data;
    SkinButton button;
};

TEST_F(SkinButtonTest, PointerAndPressSwitchTheLook) {
    struct Step {
        const char* what;
        std::function<void()> act;
        SkinState state;
        QColor fill;
    };
    // The steps run in order on one button, each starting from the state the last one left:
    // release returns to Hover because the pointer is still inside, a checked button shows the
    // Down look, and disabling wins over being checked.
    const std::vector<Step> steps = {
        {"untouched", [] {}, SkinState::Normal, PlainFill},
        {"pointer enters", [this] { hover(); }, SkinState::Hover, QColor(0x2d, 0x33, 0x44)},
        {"pressed", [this] { button.setDown(true); }, SkinState::Down, QColor(0x18, 0x1b, 0x23)},
        {"released", [this] { button.setDown(false); }, SkinState::Hover, QColor(0x2d, 0x33, 0x44)},
        {"pointer leaves", [this] { leave(); }, SkinState::Normal, PlainFill},
        {"checked",
         [this] {
             button.setCheckable(true);
             button.setChecked(true);
         },
         SkinState::Down, QColor(0x18, 0x1b, 0x23)},
        {"disabled", [this] { button.setEnabled(false); }, SkinState::Disabled,
         QColor(0x1a, 0x1d, 0x24)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(button.skinState(), step.state);
        // The painted centre must match too, so the look drawn follows the state reported and not
        // only the state itself.
        EXPECT_EQ(centreOf(button), step.fill);
    }
}

TEST_F(SkinButtonTest, CaptionIsDrawnInTheElementsTextColour) {
    useLargeFont();
    button.setText(QStringLiteral("MW"));

    const QImage plain = grabbed(button);
    // [plain] draws text in PlainText; the other element's text colour must be absent, and the two
    // swap when the element changes.
    EXPECT_TRUE(contains(plain, PlainText));
    EXPECT_FALSE(contains(plain, SelectedText));

    button.setSkinElement(QStringLiteral("selected"));
    const QImage selected = grabbed(button);
    EXPECT_TRUE(contains(selected, SelectedText));
    EXPECT_FALSE(contains(selected, PlainText));
}

TEST_F(SkinButtonTest, ButtonWithoutCaptionShowsNoText) {
    // [plain] has no Caption key and the button no text, so no pixel takes the text colour.
    const QImage image = grabbed(button);
    EXPECT_FALSE(contains(image, PlainText));
}

// own is the button's own text, pressed its down state and shown the caption expected from
// shownCaption.
struct ShownCaptionCase {
    const char* what;
    const char* element;
    QString own;
    bool pressed;
    QString shown;
};

TEST_F(SkinButtonTest, ButtonShowsItsOwnCaptionElseTheElements) {
    const std::vector<ShownCaptionCase> cases = {
        {"element caption", "labelled", QString(), false, QStringLiteral("MW")},
        {"element caption while pressed", "labelled", QString(), true, QStringLiteral("OK")},
        {"own caption wins", "labelled", QStringLiteral("&Save"), false, QStringLiteral("&Save")},
        {"own caption wins while pressed", "labelled", QStringLiteral("&Save"), true,
         QStringLiteral("&Save")},
        {"neither", "plain", QString(), false, QString()},
        {"own caption only", "plain", QStringLiteral("Load"), false, QStringLiteral("Load")},
        {"unknown element", "t15button", QString(), false, QString()},
    };
    // Every case sets element, text and down state afresh, so no case leans on the one before. The
    // ampersand of "&Save" is kept in the shown caption, and an unknown element has no caption to
    // give.
    for (const ShownCaptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        button.setSkinElement(QString::fromLatin1(c.element));
        button.setText(c.own);
        button.setDown(c.pressed);
        EXPECT_EQ(button.shownCaption(), c.shown);
    }
}

TEST_F(SkinButtonTest, ElementCaptionIsDrawnInTheElementsTextColour) {
    useLargeFont();

    button.setSkinElement(QStringLiteral("selected"));
    const qsizetype withoutCaption = countOf(grabbed(button), SelectedText);
    button.setSkinElement(QStringLiteral("labelled"));
    const qsizetype elementCaption = countOf(grabbed(button), SelectedText);
    // Both captions come in the element's text colour: a dot of its own must draw far less of it
    // than the element's "MW", which it replaces rather than joins.
    button.setText(QStringLiteral("."));
    const qsizetype ownCaption = countOf(grabbed(button), SelectedText);

    // [selected] has no caption, so its yellow text colour draws nothing until [labelled] brings
    // "MW".
    EXPECT_EQ(withoutCaption, 0);
    EXPECT_GT(ownCaption, 0);
    EXPECT_LT(ownCaption, elementCaption);
}

TEST_F(SkinButtonTest, ElementCaptionWidensTheButton) {
    const QSize bare = button.sizeHint();
    button.setSkinElement(QStringLiteral("labelled"));
    // [plain] has no caption while [labelled] has "MW", and that caption counts towards the size
    // hint.
    EXPECT_GT(button.sizeHint().width(), bare.width());
}

// Labels on a panel or form are plain QLabels: they must still read well on the skin.
TEST(SkinnedLabelTest, ChildLabelsTakeTheElementsTextColour) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", WidgetSkin)));

    SkinPanel panel;
    SkinBackground background;
    const std::vector<std::pair<const char*, QWidget*>> holders = {{"panel", &panel},
                                                                   {"background", &background}};
    panel.setSkinData(&data);
    background.setSkinData(&data);
    for (const auto& [name, holder] : holders) {
        SCOPED_TRACE(name);
        // The label is made before the element is set, so the holder must update children it
        // already has; being the parent, the holder also deletes it.
        auto* label = new QLabel(QStringLiteral("Profile"), holder);
        ASSERT_TRUE(holder->setProperty("skinElement", QStringLiteral("plain")));
        // WindowText of the label's palette follows the holder's element, switching from PlainText
        // to SelectedText with it.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), PlainText);
        ASSERT_TRUE(holder->setProperty("skinElement", QStringLiteral("selected")));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), SelectedText);
    }
}

TEST(SkinBackgroundTest, PaintsTheFormElementUnlessToldOtherwise) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin("main.ini", WidgetSkin)));

    SkinBackground background;
    // Before any skin is given, the element name is already "form"; once the skin is set, its
    // centre takes FormFill from the [form] section.
    EXPECT_EQ(background.skinElement(), QStringLiteral("form"));
    background.setSkinData(&data);
    EXPECT_EQ(centreOf(background), FormFill);
}

}  // namespace
}  // namespace window::test
