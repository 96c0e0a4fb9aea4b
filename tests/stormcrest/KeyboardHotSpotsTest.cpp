#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "RecordingDesktopOpener.h"
#include "shared/BuildSettings.h"
#include "stormcrest/TLightOptionForm.h"

using namespace stormcrest;

namespace {

QRect rectOf(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

class KeyboardHotSpots : public ReadyWindowFixture {
  protected:
    // Profile 3 current; its keys 11 and 12 have A (46) and Space (73), 13 and 14 none.
    void startOnProfileThree() {
        core::KeyboardModel stored;
        stored.bindings[8] = 46;
        stored.bindings[9] = 73;
        startReady(stored);
        mouse::press(window().bsSkinButtonProfile[2]);
        ASSERT_EQ(session().currentProfile(), 2);
    }
    QPoint marker() { return window().Imagekbmark->pos(); }
};

TEST_F(KeyboardHotSpots, HotSpotsLieWhereTheGeometryTableDrawsTheKeys) {
    startReady();
    for (int n = 1; n <= TZnForm3::StandardKeys; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(standardKey(n)->objectName(), QString("NK%1").arg(n));
        EXPECT_EQ(standardKey(n)->geometry(), rectOf(core::KeyboardGeometry::key(n)));
        EXPECT_TRUE(standardKey(n)->isVisible());
    }
    for (int n = 1; n <= TZnForm3::PlaceLabels; ++n) {
        SCOPED_TRACE(n);
        QLabel* place = window().Label[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(place->objectName(), QString("Label%1").arg(n));
        EXPECT_EQ(place->geometry(), rectOf(core::KeyboardGeometry::place(n)));
    }
    EXPECT_EQ(window().Imagekbmark->size(), QSize(28, 28));
    EXPECT_EQ(window().Imagekbmark->picture(), "marker");
    EXPECT_FALSE(window().Imagekbmark->isVisible());
}

TEST_F(KeyboardHotSpots, PickingAKeyAlreadyUsedChangesNothingAndAFreeOneIsBound) {
    startOnProfileThree();
    session().changesDealtWith();
    keyButton(13)->click();
    EXPECT_TRUE(window().marktime.isActive());
    EXPECT_EQ(window().keyboardView().pickTarget(), 10U);
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(13));
    EXPECT_EQ(marker(), markerOver(standardKey(1)));

    mouse::move(standardKey(30));
    const QPoint overFree = marker();
    // Key 12's Space: neither the marker moves nor a double-click takes it.
    mouse::move(standardKey(73));
    EXPECT_EQ(marker(), overFree);
    mouse::doubleClick(standardKey(73));
    EXPECT_TRUE(window().marktime.isActive());
    EXPECT_EQ(model().bindings[10], 0);
    EXPECT_FALSE(session().modified());

    mouse::move(standardKey(50));
    EXPECT_EQ(marker(), markerOver(standardKey(50)));
    // The marker itself takes the double-click too.
    mouse::doubleClick(window().Imagekbmark);
    EXPECT_EQ(model().bindings[10], 50);
    EXPECT_EQ(model().bindings[8], 46);
    EXPECT_TRUE(session().modified());
    EXPECT_FALSE(window().marktime.isActive());
}

TEST_F(KeyboardHotSpots, DoubleClickBeforeAnyFreeKeyWasHoveredDoesNothing) {
    startOnProfileThree();
    session().changesDealtWith();
    const auto before = model().bindings;
    mouse::doubleClick(standardKey(20));
    keyButton(14)->click();
    mouse::doubleClick(standardKey(20));
    EXPECT_EQ(model().bindings, before);
    EXPECT_FALSE(session().modified());
    EXPECT_TRUE(window().marktime.isActive());
}

TEST_F(KeyboardHotSpots, MarkerBlinksWhilePickingAndKeyButtonsAreIgnored) {
    startOnProfileThree();
    keyButton(11)->click();
    const bool shown = window().Imagekbmark->isVisible();
    EXPECT_EQ(window().marktime.interval(), 300);
    fire(window().marktime);
    EXPECT_NE(window().Imagekbmark->isVisible(), shown);
    fire(window().marktime);
    EXPECT_EQ(window().Imagekbmark->isVisible(), shown);

    const QPoint atEsc = marker();
    mouse::move(keyButton(3));
    mouse::move(keyButton(12));
    mouse::click(window().Label[5]);
    EXPECT_EQ(marker(), atEsc);
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(11));
}

TEST_F(KeyboardHotSpots, HoverShowsWhereProgrammableKeysSit) {
    startOnProfileThree();
    mouse::move(keyButton(3));
    EXPECT_EQ(marker(), markerOver(window().Label[2]));
    EXPECT_TRUE(window().Imagekbmark->isVisible());
    mouse::move(keyButton(12));
    EXPECT_EQ(marker(), markerOver(standardKey(73)));
    // Key 13 has no standard key: the marker stays.
    mouse::move(keyButton(13));
    EXPECT_EQ(marker(), markerOver(standardKey(73)));
    mouse::move(window().Label11);
    EXPECT_FALSE(window().Imagekbmark->isVisible());

    mouse::move(standardKey(46));
    EXPECT_TRUE(window().Imagekbmark->isVisible());
    EXPECT_EQ(marker(), markerOver(standardKey(46)));
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(11));
    mouse::move(standardKey(47));
    EXPECT_FALSE(window().Imagekbmark->isVisible());
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(0));
}

TEST_F(KeyboardHotSpots, PlaceClickHighlightsItsKeyUntilTheMouseReachesTheBackground) {
    startOnProfileThree();
    mouse::click(window().Label[3]);
    EXPECT_EQ(marker(), markerOver(window().Label[3]));
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(4));
    // Moving over the label keeps it.
    mouse::move(window().Label[3]);
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(4));
    mouse::move(&window(), {400, 150});
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(0));
}

TEST_F(KeyboardHotSpots, WindowIsDraggedByItsBackgroundOnly) {
    startReady();
    const QPoint start = window().pos();
    mouse::press(&window(), Qt::LeftButton, {400, 150});
    mouse::move(&window(), {410, 145}, Qt::LeftButton);
    EXPECT_EQ(window().pos(), start + QPoint(10, -5));
    mouse::release(&window(), Qt::LeftButton, {410, 145});
    mouse::move(&window(), {420, 160});
    EXPECT_EQ(window().pos(), start + QPoint(10, -5));

    // A key panel's press opens the menu; it starts no drag.
    mouse::press(window().bsSkinPanel[0], Qt::RightButton);
    mouse::move(&window(), {430, 170}, Qt::RightButton);
    EXPECT_EQ(window().pos(), start + QPoint(10, -5));
}

TEST_F(KeyboardHotSpots, RegisterHelpAndTheWebAddressAreHandedToTheDesktopOpener) {
    startReady();
    platform::test::RecordingDesktopOpener opener;
    window().setDesktopOpener(opener);
    window().bsSkinButtonRegist->click();
    window().bsSkinButtonInfo->click();
    mouse::click(window().TntLabelUrl);
    const std::string help = (temp / "app" / "help" / "UserInterfaceSetupGuide.html").string();
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{shared::MakerWebAddress, help, shared::MakerWebAddress}));
}

namespace {

struct OpenCase {
    std::string name;
    std::function<void(TZnForm3&)> press;
    bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopOpenFailure : public ReadyWindowFixture, public testing::WithParamInterface<OpenCase> {
  protected:
    // The window's message about what the desktop did not open, when it shows one.
    QString shownMessage() {
        const auto* box = window().findChild<QMessageBox*>("OpenFailureMessage");
        return box != nullptr && box->isVisible() ? box->text() : QString();
    }
};

std::vector<OpenCase> openCases() {
    const std::vector<std::pair<std::string, std::function<void(TZnForm3&)>>> ways = {
        {"REGISTER", [](TZnForm3& w) { w.bsSkinButtonRegist->click(); }},
        {"HELP", [](TZnForm3& w) { w.bsSkinButtonInfo->click(); }},
        {"WebAddress", [](TZnForm3& w) { mouse::click(w.TntLabelUrl); }}};
    std::vector<OpenCase> cases;
    for (const auto& [name, press] : ways) {
        cases.push_back({name + "Opened", press, true});
        cases.push_back({name + "NotOpened", press, false});
    }
    return cases;
}

}  // namespace

TEST_P(DesktopOpenFailure, IsToldInAMessageThatLeavesTheWindowWorking) {
    const OpenCase& c = GetParam();
    startReady();
    platform::test::RecordingDesktopOpener opener;
    opener.succeeds = c.opens;
    window().setDesktopOpener(opener);

    GetParam().press(window());

    ASSERT_EQ(opener.opened.size(), 1U);
    if (c.opens) {
        EXPECT_EQ(shownMessage(), QString());
        return;
    }
    EXPECT_EQ(shownMessage(),
              "The desktop could not open:\n" + QString::fromStdString(opener.opened.front()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachTarget, DesktopOpenFailure, testing::ValuesIn(openCases()),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(KeyboardHotSpots, LightOptionShowsTheBacklightDialogModally) {
    startReady();
    bool shownModally = false;
    QTimer::singleShot(0, program->LightOptionForm, [&] {
        shownModally = QApplication::activeModalWidget() == program->LightOptionForm;
        program->LightOptionForm->reject();
    });
    window().LightOptionBtn->click();
    EXPECT_TRUE(shownModally);
}

TEST_F(KeyboardHotSpots, ActionButtonsHandTheFocusToTheListBox) {
    startReady();
    for (auto* button : {window().bsSkinButtonSave, window().bsSkinButtonTimeStart,
                         window().bsSkinButtonTimeRetry}) {
        window().TntLabelVer->setFocus();
        mouse::release(button);
        EXPECT_EQ(window().focusWidget(), window().ListBox) << button->objectName().toStdString();
    }
}
