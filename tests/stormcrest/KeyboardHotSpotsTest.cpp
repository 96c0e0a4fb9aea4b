/*
 * Tests the main window's keyboard picture: hot-spot widgets placed from KeyboardGeometry, a
 * blinking marker over the standard key a programmable key uses, picks begun from a key button and
 * ended by a double-click on a free standard key, by Escape or by a menu item, dragging the window
 * by its background, and the REGISTER, HELP and web-address controls handing targets to a
 * recording desktop opener. Bindings hold four entries per profile for keys 11 to 14, at index
 * (profile - 1) * 4 + key - 11, and that index is what the tests check. Parameterized suites cover
 * double-clicks in and out of a pick, failed desktop opens, and which installation folders HELP
 * accepts.
 */
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "RecordingDesktopOpener.h"
#include "core/TextCodec.h"
#include "platform/posix/FileRegistry.h"
#include "shared/BuildSettings.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TLightOptionForm.h"

using namespace stormcrest;

namespace {

// KeyRect keeps left, top, width and height, the same order QRect's constructor takes.
QRect rectOf(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

class KeyboardHotSpots : public ReadyWindowFixture {
  protected:
    // Profile 3 current; its keys 11 and 12 have A (46) and Space (73), 13 and 14 none.
    void startOnProfileThree() {
        core::KeyboardModel stored;
        // Profile 3's key 11 is entry (3 - 1) * 4 + 0 = 8 and its key 12 is entry 9.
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
    // Standard keys and place labels are numbered from 1, with NK and Label object names to match.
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
    // Key 13 of profile 3 is entry (3 - 1) * 4 + 2 = 10, the pick's target; the marker starts over
    // standard key 1.
    EXPECT_EQ(window().keyboardView().pickTarget(), 10U);
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(13));
    EXPECT_EQ(marker(), markerOver(standardKey(1)));

    mouse::move(standardKey(30));
    // The marker's place over free key 30, to show that hovering a used key leaves it there.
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
    // The double-click binds only entry 10; key 11's binding to 46 stays and the blink timer
    // stops.
    EXPECT_EQ(model().bindings[10], 50);
    EXPECT_EQ(model().bindings[8], 46);
    EXPECT_TRUE(session().modified());
    EXPECT_FALSE(window().marktime.isActive());
}

// A double-click outside a pick, and one inside a pick before any free key was hovered, both leave
// the bindings and the modified flag unchanged, and the pick goes on.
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

namespace {

// Declared ahead because DoubleClickCase's setup function takes the fixture before it is defined.
class PickDoubleClicks;

struct DoubleClickCase {
    std::string name;
    std::function<void(PickDoubleClicks&)> before;
    // The standard key double-clicked, or 0 for the marker.
    int clicked;
    // The bindings entry the double-click binds and the key it binds, if any.
    std::optional<std::pair<std::size_t, int>> binds;

    // Lets GoogleTest print a case by its name instead of its bytes.
    friend void PrintTo(const DoubleClickCase& row, std::ostream* out) { *out << row.name; }
};

// Profile 1 current; its key 12 has Esc (1). Profile 2's key 11 has 30.
class PickDoubleClicks : public KeyboardHotSpots,
                         public testing::WithParamInterface<DoubleClickCase> {
  public:
    using ProgramFixture::window;
    using ReadyWindowFixture::fire;
    using ReadyWindowFixture::standardKey;

    void startOnProfileOne() {
        core::KeyboardModel stored;
        // Entry 1 is profile 1's key 12, bound to Esc; entry 4 is profile 2's key 11, bound to 30.
        stored.bindings[1] = 1;
        stored.bindings[4] = 30;
        startReady(stored);
        mouse::press(window().bsSkinButtonProfile[0]);
        ASSERT_EQ(session().currentProfile(), 0);
    }
    void startPick(int key) { keyButton(key)->click(); }
    // The free key is hovered before the double-click, since a pick binds only a key hovered in
    // it.
    void pick(int key, int standard) {
        startPick(key);
        mouse::move(standardKey(standard));
        mouse::doubleClick(standardKey(standard));
        ASSERT_FALSE(window().keyboardView().picking());
    }
    void chooseDefault(int key) {
        mouse::press(window().bsSkinPanel[static_cast<std::size_t>(key - 1)]);
        // pmenu[16] is DEFAULT, which clears the pressed key's binding.
        window().pmenu[16]->trigger();
        window().TntPopupMenu1->hide();
    }
    // NO to the reminder, when there is one.
    void switchProfile(int number) {
        // Queued before the press because a shown reminder blocks it; the visibility check makes
        // the timer harmless when no reminder comes.
        QTimer::singleShot(0, program->Form3Warning1, [this] {
            if (program->Form3Warning1->isVisible())
                program->Form3Warning1->bsSkinButtonNO->click();
        });
        mouse::press(window().bsSkinButtonProfile[static_cast<std::size_t>(number - 1)]);
        ASSERT_EQ(session().currentProfile(), number - 1);
    }
    void readBack() {
        window().bsSkinButtonGetEEData->click();
        ASSERT_TRUE(settleReady(20000));
    }
    // Outside a pick, the marker over Esc shows that key 12 uses it.
    void showMarkerOverEsc() {
        mouse::move(standardKey(1));
        ASSERT_TRUE(window().Imagekbmark->isVisible());
        ASSERT_EQ(marker(), markerOver(standardKey(1)));
    }
};

}  // namespace

TEST_P(PickDoubleClicks, ADoubleClickBindsOnlyAKeyHoveredInThePickUnderWay) {
    const DoubleClickCase& c = GetParam();
    startOnProfileOne();
    c.before(*this);
    session().changesDealtWith();
    const auto before = model().bindings;
    // Recorded before the double-click, since the blink timer should still run only if a pick was
    // under way and nothing was bound.
    const bool picking = window().keyboardView().picking();

    mouse::doubleClick(c.clicked == 0 ? static_cast<QWidget*>(window().Imagekbmark)
                                      : standardKey(c.clicked));

    auto expected = before;
    // Only the entry a case names may change; every other binding must equal its value before the
    // double-click.
    if (c.binds) expected[c.binds->first] = c.binds->second;
    EXPECT_EQ(model().bindings, expected);
    EXPECT_EQ(session().modified(), c.binds.has_value());
    EXPECT_EQ(window().marktime.isActive(), picking && !c.binds);
}

INSTANTIATE_TEST_SUITE_P(
    InAndOutOfAPick, PickDoubleClicks,
    testing::Values(DoubleClickCase{"InAPick",
                                    [](PickDoubleClicks& f) {
                                        // A pick on key 11 of profile 1, with free key 40 hovered,
                                        // binds entry 0 to 40.
                                        f.startPick(11);
                                        mouse::move(f.standardKey(40));
                                    },
                                    40,
                                    {{0, 40}}},
                    DoubleClickCase{
                        "AfterAPick", [](PickDoubleClicks& f) { f.pick(11, 40); }, 40, {}},
                    DoubleClickCase{"AfterAPickAndAProfileSwitch",
                                    [](PickDoubleClicks& f) {
                                        f.pick(11, 40);
                                        f.switchProfile(2);
                                    },
                                    40,
                                    {}},
                    DoubleClickCase{"AfterAPickAndDefault",
                                    [](PickDoubleClicks& f) {
                                        f.pick(11, 40);
                                        f.chooseDefault(11);
                                    },
                                    40,
                                    {}},
                    DoubleClickCase{"AfterAPickAndAReadBack",
                                    [](PickDoubleClicks& f) {
                                        f.pick(11, 40);
                                        f.readBack();
                                    },
                                    40,
                                    {}},
                    DoubleClickCase{"OnTheMarkerOverEscAfterAPick",
                                    [](PickDoubleClicks& f) {
                                        // After DEFAULT frees key 11, the marker shown over Esc
                                        // marks key 12's binding; a double-click on it outside a
                                        // pick binds nothing.
                                        f.pick(11, 40);
                                        f.chooseDefault(11);
                                        f.showMarkerOverEsc();
                                    },
                                    0,
                                    {}},
                    DoubleClickCase{"OnTheMarkerOverEscBeforeAnyKeyIsHoveredInThePick",
                                    [](PickDoubleClicks& f) {
                                        f.pick(11, 40);
                                        f.chooseDefault(11);
                                        f.startPick(13);
                                        // The marker may be in the hidden half of its blink; one
                                        // timer tick shows it so the double-click lands on it.
                                        if (!f.window().Imagekbmark->isVisible())
                                            f.fire(f.window().marktime);
                                    },
                                    0,
                                    {}},
                    DoubleClickCase{"InAPickBegunInAnotherProfile",
                                    [](PickDoubleClicks& f) {
                                        // The pick stays with profile 1's key 11, entry 0, even
                                        // after switching to profile 2.
                                        f.startPick(11);
                                        f.switchProfile(2);
                                        // Profile 2's key 11 has it; profile 1, where the pick is,
                                        // does not.
                                        mouse::move(f.standardKey(30));
                                    },
                                    30,
                                    {{0, 30}}}),
    [](const testing::TestParamInfo<DoubleClickCase>& row) { return row.param.name; });

TEST_F(KeyboardHotSpots, EscapeEndsAPickWhereverTheFocusIs) {
    startOnProfileThree();
    session().changesDealtWith();
    const auto before = model().bindings;
    // Escape reaches the list box, a key button and the window itself, and each must end the pick
    // the same way.
    for (QWidget* focus :
         {static_cast<QWidget*>(window().ListBox), static_cast<QWidget*>(keyButton(13)),
          static_cast<QWidget*>(&window())}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        keyButton(13)->click();
        mouse::move(standardKey(50));
        ASSERT_TRUE(window().keyboardView().hoverValid());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &escape);
        EXPECT_FALSE(window().keyboardView().picking());
        EXPECT_FALSE(window().marktime.isActive());
        EXPECT_FALSE(window().Imagekbmark->isVisible());
        EXPECT_EQ(keyButtonElements(), elementsHighlighting(0));
        // After Escape a double-click on the key hovered in the pick must not bind it.
        mouse::doubleClick(standardKey(50));
        EXPECT_EQ(model().bindings, before);
        EXPECT_FALSE(session().modified());
    }
}

TEST_F(KeyboardHotSpots, MarkerBlinksWhilePickingAndKeyButtonsAreIgnored) {
    startOnProfileThree();
    keyButton(11)->click();
    const bool shown = window().Imagekbmark->isVisible();
    // The marker blinks every 300 ms; each tick flips its visibility, so two ticks bring it back.
    EXPECT_EQ(window().marktime.interval(), 300);
    fire(window().marktime);
    EXPECT_NE(window().Imagekbmark->isVisible(), shown);
    fire(window().marktime);
    EXPECT_EQ(window().Imagekbmark->isVisible(), shown);

    // During a pick, hovering key buttons and clicking a place label neither move the marker nor
    // change the highlight on key 11.
    const QPoint atEsc = marker();
    mouse::move(keyButton(3));
    mouse::move(keyButton(12));
    mouse::click(window().Label[5]);
    EXPECT_EQ(marker(), atEsc);
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(11));
}

// Outside a pick, hovering a key button shows where its key sits: key 3 over its place label, key
// 12 over its bound standard key 73; key 13 has none, so the marker stays, and Label11 hides it.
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

    // Hovering a standard key bound in profile 3 highlights its key button, 46 for key 11; an
    // unbound key such as 47 hides the marker and clears the highlight.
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
    // The background at (400, 150) is no hot spot, so reaching it clears the highlight.
    mouse::move(&window(), {400, 150});
    EXPECT_EQ(keyButtonElements(), elementsHighlighting(0));
}

TEST_F(KeyboardHotSpots, WindowIsDraggedByItsBackgroundOnly) {
    startReady();
    const QPoint start = window().pos();
    mouse::press(&window(), Qt::LeftButton, {400, 150});
    // A left drag over the background moves the window by the mouse's offset: (400, 150) to (410,
    // 145) moves it by (10, -5); after release, moving no longer drags.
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
    // REGISTER and the web-address label both hand over the maker's web address; HELP hands over
    // the help page in the installation's help folder.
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

// Each of the three controls gets one case with an opener that succeeds and one with an opener
// that fails, six in all, such as "REGISTEROpened" and "REGISTERNotOpened".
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

    // Each press hands over one target, whether or not it opens.
    ASSERT_EQ(opener.opened.size(), 1U);
    if (c.opens) {
        EXPECT_EQ(shownMessage(), QString());
        return;
    }
    // A failed open shows the target after a fixed first line, and the message is not modal, so
    // the window keeps working.
    EXPECT_EQ(shownMessage(),
              "The desktop could not open:\n" + QString::fromStdString(opener.opened.front()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachTarget, DesktopOpenFailure, testing::ValuesIn(openCases()),
                         [](const auto& tested) { return tested.param.name; });

namespace {

struct HelpCase {
    std::string name;
    // The installation folder as the settings hold it, from the test's folder.
    std::function<std::string(const std::filesystem::path&)> appPath;
    bool opens;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

// under appends to the test's folder, as gives a fixed text; only "Installed", an absolute folder
// with no "." or ".." parts whose help page is a file, may open.
std::vector<HelpCase> helpCases() {
    const auto under = [](std::string rest) {
        return [rest](const std::filesystem::path& temp) { return temp.string() + rest; };
    };
    const auto as = [](std::string text) {
        return [text](const std::filesystem::path&) { return text; };
    };
    return {
        {"Installed", under("/app/"), true},
        {"Relative", as("app/"), false},
        {"LeadingDash", as("-app/"), false},
        {"ParentFolder", under("/app/../app/"), false},
        {"SameFolder", under("/app/./"), false},
        {"WebAddress", as("https://example.org/"), false},
        {"FileAddress",
         [](const std::filesystem::path& temp) { return "file://" + temp.string() + "/app/"; },
         false},
        {"PageMissing", under("/docs/"), false},
        {"PageIsAFolder", under("/app/help/"), false},
    };
}

class HelpPage : public ReadyWindowFixture, public testing::WithParamInterface<HelpCase> {};

}  // namespace

// HELP opens the help page of the installation folder the settings name, and nothing else.
TEST_P(HelpPage, OpensOnlyAnExistingFileByItsAbsolutePath) {
    const HelpCase& c = GetParam();
    startReady();
    // A folder named like the page under app/help/help gives PageIsAFolder a path that exists but
    // is not a file.
    std::filesystem::create_directories(temp / "app" / "help" / "help" /
                                        "UserInterfaceSetupGuide.html");
    const std::string appPath = c.appPath(temp.path());
    // The installation folder HELP uses comes from this AppPath value in the machine settings.
    platform::FileRegistry::writeString(platform::Hive::Machine, u"SOFTWARE\\Stormcrest",
                                        u"AppPath", core::TextCodec::toUtf16(appPath),
                                        platform::CreateKey::Yes);
    platform::test::RecordingDesktopOpener opener;
    window().setDesktopOpener(opener);

    window().bsSkinButtonInfo->click();

    // The page is the folder text plus a fixed tail, so "app/" gives
    // "app/help/UserInterfaceSetupGuide.html"; a refused folder still names that path in the
    // message.
    const std::string page = appPath + "help/UserInterfaceSetupGuide.html";
    const auto* box = window().findChild<QMessageBox*>("OpenFailureMessage");
    if (c.opens) {
        EXPECT_EQ(opener.opened, std::vector<std::string>{page});
        EXPECT_EQ(box, nullptr);
        return;
    }
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), "The desktop could not open:\n" + page);
}

INSTANTIATE_TEST_SUITE_P(EachInstallationFolder, HelpPage, testing::ValuesIn(helpCases()),
                         [](const auto& tested) { return tested.param.name; });

TEST_F(KeyboardHotSpots, LightOptionShowsTheBacklightDialogModally) {
    startReady();
    bool shownModally = false;
    // Queued with the dialog as context, the timer runs inside the dialog's modal loop, checks
    // that it is the active modal widget, and rejects it so the click returns.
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
        // Focus is moved away first so the list box holding it proves the button's release handed
        // it over.
        window().TntLabelVer->setFocus();
        mouse::release(button);
        EXPECT_EQ(window().focusWidget(), window().ListBox) << button->objectName().toStdString();
    }
}
