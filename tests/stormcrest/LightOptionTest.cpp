// The backlight options window against the emulated keyboard, through its controls: what showing
// and closing send, the light read and what its readings show, the colour controls, Apply and
// OK/EXIT, and every way the window can end.
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>

#include "EmulatorLog.h"
#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "RunningEmulator.h"
#include "core/ColourField.h"
#include "core/CommandReport.h"
#include "core/Messages.h"
#include "platform/qt/MessageWindow.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TLightOptionForm.h"
#include "stormemu/HexText.h"

using namespace stormcrest;
using core::CommandReport;
using core::TLightSettings;
using core::TransferPhase;

namespace {

std::string writeReport(std::uint16_t address, const CommandReport::Data& data) {
    return stormemu::HexText::encode(CommandReport::write(address, data).bytes);
}

std::string readReport(std::uint16_t address) {
    return stormemu::HexText::encode(CommandReport::read(address).bytes);
}

const std::string PreviewRelease = writeReport(0xFF03, {1, 0, 0, 0, 0});

// A click as the platform delivers it: a control that takes the focus on a click takes it with
// the press, before the control itself sees the press.
void click(QWidget* control) {
    if ((control->focusPolicy() & Qt::ClickFocus) != 0) control->setFocus(Qt::MouseFocusReason);
    mouse::click(control);
}

std::vector<std::uint8_t> lightBytesOf(const core::KeyboardModel& model, std::size_t profile) {
    const auto first = model.lightBytes.begin() + static_cast<std::ptrdiff_t>(5 * profile);
    return {first, first + 5};
}

}  // namespace

class LightOption : public ReadyWindowFixture {
  protected:
    TLightOptionForm& dialog() { return *program->LightOptionForm; }

    // Opens the window as its button does and runs the body while it is open; a window the body
    // left open is closed with Escape afterwards, unless told not to (or the body failed).
    void whileOpen(const std::function<void()>& body, bool closeLeftOpen = true) {
        bool ran = false;
        QTimer::singleShot(0, &dialog(), [this, body, closeLeftOpen, &ran] {
            ran = true;
            body();
            const bool close = closeLeftOpen || HasFatalFailure();
            if (close && dialog().isVisible()) pressKey(Qt::Key_Escape);
        });
        window().LightOptionBtn->click();
        EXPECT_TRUE(ran) << "the window's loop ended before it ran anything";
    }
    // The light read over and its readings shown.
    bool settleShown(int limitMs = 10000) {
        return settle(
            [&] {
                return dialog().isVisible() && dialog().isEnabled() &&
                       transfer().lightPreview().state == core::LightPreview::State::Shown;
            },
            limitMs);
    }

    void mark() { marked_ = keyboard.featureReports().size(); }
    std::vector<std::string> reportsSinceMark() const {
        const auto all = keyboard.featureReports();
        return {all.begin() + static_cast<std::ptrdiff_t>(marked_), all.end()};
    }
    long releases() const {
        const auto all = keyboard.featureReports();
        return std::count(all.begin(), all.end(), PreviewRelease);
    }

    // Bytes at an address of the keyboard's memory, as a keyboard written before.
    void setKeyboardBytes(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
        auto memory = keyboard.device().memory();
        std::copy(bytes.begin(), bytes.end(), memory.begin() + address);
        ASSERT_TRUE(keyboard.loadMemory(memory));
    }

    void pressKey(Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&dialog(), &down);
    }
    // Replaces the number, key by key, and ends the typing with Enter.
    static void type(window::SkinSpinEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        for (const QChar character : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(field, &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
    }
    static void pressAt(QWidget* control, QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, control->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }

    core::LightColour slidersColour() {
        return {static_cast<std::uint8_t>(dialog().trcRed->value()),
                static_cast<std::uint8_t>(dialog().trcGreen->value()),
                static_cast<std::uint8_t>(dialog().trcBlue->value())};
    }
    std::vector<int> fieldValues() {
        return {static_cast<int>(dialog().Redspinedit->value()),
                static_cast<int>(dialog().Greenspinedit->value()),
                static_cast<int>(dialog().Bluespinedit->value())};
    }
    // The red label, and the checked box, of each level.
    std::vector<bool> redLabels() {
        std::vector<bool> red;
        for (const QLabel* label : dialog().Label)
            red.push_back(label->palette().color(QPalette::WindowText) == QColor(255, 0, 0));
        return red;
    }
    std::vector<bool> checkedBoxes() {
        std::vector<bool> checked;
        for (const auto* box : dialog().BackLightCRB) checked.push_back(box->isChecked());
        return checked;
    }
    // Answers the reminder of the profile switch, and notes that it was asked.
    void answerReminderNo() {
        QTimer::singleShot(0, program->Form3Warning1, [this] {
            reminderShown = program->Form3Warning1->isVisible();
            program->Form3Warning1->bsSkinButtonNO->click();
        });
    }

    bool reminderShown = false;

  private:
    std::size_t marked_ = 0;
};

// ---- showing and the light read -----------------------------------------------------------

// The window works on the profile the main window shows: it previews it, reads every
// profile's lighting while it stays disabled, then shows and sends the profile's readings.
TEST_F(LightOption, ShowingPreviewsTheCurrentProfileAndIsDisabledUntilTheLightReadEnds) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(2), {40, 50, 60, 0, 1});
    mouse::press(window().bsSkinButtonProfile[2]);
    mark();
    bool disabledAtFirst = false;
    std::size_t reportsWhenEnabled = 0;
    whileOpen([&] {
        disabledAtFirst = !dialog().isEnabled();
        ASSERT_TRUE(settle([&] {
            reportsWhenEnabled = reportsSinceMark().size();
            return dialog().isEnabled();
        }));
        click(dialog().Okbtn);
    });

    EXPECT_TRUE(disabledAtFirst);
    const std::vector<std::string> expected{writeReport(0xFF03, {0, 3, 0, 0, 0}),
                                            readReport(0x1F68),
                                            readReport(0x1F6D),
                                            readReport(0x1F72),
                                            readReport(0x1F77),
                                            readReport(0x1F7C),
                                            writeReport(0xFF02, {40, 50, 60, 0, 0}),
                                            writeReport(0xFF01, {0, 0, 0, 0, 0}),
                                            writeReport(0xFF00, {1, 0, 0, 0, 0}),
                                            PreviewRelease};
    EXPECT_EQ(reportsSinceMark(), expected);
    // Enabled only once the readings went out.
    EXPECT_EQ(reportsWhenEnabled, expected.size() - 1);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(keyboard.device().light().previewProfile, 0);
}

namespace {

struct ReadingCase {
    const char* name;
    std::vector<std::uint8_t> stored;  // the profile's lighting on the keyboard
    core::LightColour colour;
    bool logo;
    int level;
};

class LightOptionReadings : public LightOption, public testing::WithParamInterface<ReadingCase> {};

}  // namespace

TEST_P(LightOptionReadings, ShowAndSendTheProfilesLightingAsTheModelHoldsIt) {
    const ReadingCase& c = GetParam();
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), c.stored);
    mark();
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        EXPECT_EQ(slidersColour(), c.colour);
        EXPECT_EQ(fieldValues(), (std::vector<int>{c.colour.red, c.colour.green, c.colour.blue}));
        EXPECT_EQ(dialog().Previewpanel->colour(),
                  QColor(c.colour.red, c.colour.green, c.colour.blue));
        EXPECT_EQ(dialog().Logo->isVisible(), c.logo);
        EXPECT_EQ(dialog().Ledsetbtn->text(), c.logo ? "OFF" : "ON");
        std::vector<bool> chosen(4, false);
        chosen[static_cast<std::size_t>(c.level)] = true;
        EXPECT_EQ(checkedBoxes(), chosen);
        EXPECT_EQ(redLabels(), chosen);
    });

    const auto level = static_cast<std::uint8_t>(c.level);
    const std::vector<std::string> sent = reportsSinceMark();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.end() - 4, sent.end() - 1),
              (std::vector<std::string>{
                  writeReport(0xFF02, {c.colour.red, c.colour.green, c.colour.blue, 0, 0}),
                  writeReport(0xFF01, {static_cast<std::uint8_t>(c.logo ? 1 : 0), 0, 0, 0, 0}),
                  writeReport(0xFF00, {level, 0, 0, 0, 0})}));
    const TLightSettings& held = model().config.profiles[0].light;
    EXPECT_EQ(held, (TLightSettings{c.colour.red,
                                    c.colour.green,
                                    c.colour.blue,
                                    static_cast<std::uint8_t>(c.logo ? 1 : 0),
                                    level,
                                    {}}));
}

INSTANTIATE_TEST_SUITE_P(
    Keyboards, LightOptionReadings,
    testing::Values(
        ReadingCase{"AsStored", {10, 20, 30, 1, 2}, {10, 20, 30}, true, 2},
        ReadingCase{
            "ErasedIsPureRedLogoOnLevelHigh", {255, 255, 255, 255, 255}, {255, 0, 0}, true, 3},
        ReadingCase{
            "ErasedWithLogoByteFEHasTheLogoOff", {255, 255, 255, 0xFE, 255}, {255, 0, 0}, false, 3},
        ReadingCase{"Level7IsHigh", {1, 2, 3, 0, 7}, {1, 2, 3}, false, 3}),
    [](const testing::TestParamInfo<ReadingCase>& row) { return row.param.name; });

TEST_F(LightOption, AKeyboardThatDoesNotAnswerLeavesThePreviousValues) {
    core::KeyboardModel stored;
    stored.lightBytes[0] = 12;
    stored.lightBytes[1] = 34;
    stored.lightBytes[2] = 56;
    stored.lightBytes[3] = 0;
    stored.lightBytes[4] = 1;
    startReady(stored);
    keyboard.stopAnswering();
    mark();
    whileOpen([&] {
        ASSERT_TRUE(settleShown(20000));
        EXPECT_EQ(slidersColour(), (core::LightColour{12, 34, 56}));
        EXPECT_FALSE(dialog().Logo->isVisible());
        EXPECT_EQ(checkedBoxes(), (std::vector<bool>{false, true, false, false}));
    });
    const std::vector<std::string> sent = reportsSinceMark();
    EXPECT_NE(std::find(sent.begin(), sent.end(), writeReport(0xFF02, {12, 34, 56, 0, 0})),
              sent.end());
}

// ---- the colour controls ------------------------------------------------------------------

namespace {

struct TypedCase {
    const char* name;
    QString typed;
    int shown;  // in the field and on its slider
};

class LightOptionTyped : public LightOption, public testing::WithParamInterface<TypedCase> {};

}  // namespace

// A number beyond 0..255 becomes the nearest end in the field and on its slider alike.
TEST_P(LightOptionTyped, TypedNumberSetsTheFieldAndTheSlider) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), {10, 20, 30, 1, 2});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        const std::array<std::pair<window::SkinSpinEdit*, window::SkinSlider*>, 3> pairs{
            {{dialog().Redspinedit, dialog().trcRed},
             {dialog().Greenspinedit, dialog().trcGreen},
             {dialog().Bluespinedit, dialog().trcBlue}}};
        for (const auto& [field, slider] : pairs) {
            type(field, GetParam().typed);
            EXPECT_EQ(static_cast<int>(field->value()), GetParam().shown)
                << field->objectName().toStdString();
            EXPECT_EQ(slider->value(), GetParam().shown) << slider->objectName().toStdString();
        }
        const auto shown = static_cast<std::uint8_t>(GetParam().shown);
        EXPECT_EQ(dialog().Previewpanel->colour(), QColor(shown, shown, shown));
    });
}

INSTANTIATE_TEST_SUITE_P(Numbers, LightOptionTyped,
                         testing::Values(TypedCase{"Above", "300", 255},
                                         TypedCase{"Below", "-5", 0},
                                         TypedCase{"Within", "77", 77}),
                         [](const testing::TestParamInfo<TypedCase>& row) {
                             return row.param.name;
                         });

// The colour field is drawn from the colours a press picks: the same colour under the pointer
// and in the controls, on a screen of either scale.
TEST_F(LightOption, APressInTheColourFieldPicksTheColourDrawnThereAtAnyScale) {
    startReady();
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        ColourFieldPicture* field = dialog().Image1;
        std::map<qreal, QImage> drawn;
        for (const qreal scale : {1.0, 2.0}) {
            QImage image(field->size() * scale, QImage::Format_ARGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            field->render(&image);
            drawn[scale] = image;
        }
        // The whole area a press picks from is drawn, every square in its own colour.
        int misdrawn = 0;
        for (int y = core::ColourField::Top; y <= core::ColourField::Bottom; ++y) {
            for (int x = core::ColourField::Left; x <= core::ColourField::Right; ++x) {
                const core::LightColour c = core::ColourField::colourAt(x, y);
                const QColor expected(c.red, c.green, c.blue);
                if (drawn[1.0].pixelColor(x, y) != expected) ++misdrawn;
                for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                    if (drawn[2.0].pixelColor(QPoint(x, y) * 2 + corner) != expected) ++misdrawn;
            }
        }
        EXPECT_EQ(misdrawn, 0);
        for (const QPoint at : {QPoint(19, 31), QPoint(60, 100), QPoint(92, 98), QPoint(130, 140),
                                QPoint(165, 164)}) {
            SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
            const core::LightColour colour = core::ColourField::colourAt(at.x(), at.y());
            const QColor expected(colour.red, colour.green, colour.blue);
            EXPECT_EQ(drawn[1.0].pixelColor(at), expected);
            EXPECT_EQ(drawn[2.0].pixelColor(at * 2), expected);
            EXPECT_EQ(drawn[2.0].pixelColor(at * 2 + QPoint(1, 1)), expected);
            // A press where a 2× screen has its second device pixel, then at the first.
            for (const QPointF press : {QPointF(at) + QPointF(0.5, 0.5), QPointF(at)}) {
                pressAt(field, press);
                EXPECT_EQ(slidersColour(), colour);
                EXPECT_EQ(dialog().Previewpanel->colour(), expected);
            }
        }
        EXPECT_TRUE(session().modified());
    });
}

TEST_F(LightOption, APressOutsideTheColourFieldDoesNothing) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), {10, 20, 30, 1, 2});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        session().changesDealtWith();
        for (const QPoint at :
             {QPoint(18, 100), QPoint(166, 100), QPoint(60, 30), QPoint(60, 165), QPoint(300, 80)})
            pressAt(dialog().Image1, at);
        EXPECT_EQ(slidersColour(), (core::LightColour{10, 20, 30}));
        EXPECT_FALSE(session().modified());
    });
}

// ---- Apply and OK/EXIT --------------------------------------------------------------------

TEST_F(LightOption, ApplySendsColourAndLevelAndTheModelKeepsItsColour) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), {10, 20, 30, 1, 2});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        type(dialog().Redspinedit, "200");
        dialog().trcBlue->setValue(5);
        mark();
        click(dialog().Applybtn);
        EXPECT_EQ(reportsSinceMark(),
                  (std::vector<std::string>{writeReport(0xFF02, {200, 20, 5, 0, 0}),
                                            writeReport(0xFF00, {2, 0, 0, 0, 0})}));
        EXPECT_EQ(keyboard.device().light(), (stormemu::LightState{200, 20, 5, 1, 2, 1}));
        EXPECT_EQ(model().config.profiles[0].light, (TLightSettings{10, 20, 30, 1, 2, {}}));
        EXPECT_TRUE(session().modified());
    });
    EXPECT_EQ(model().config.profiles[0].light, (TLightSettings{10, 20, 30, 1, 2, {}}));
}

TEST_F(LightOption, OkStoresColourLogoAndLevelIntoBothCopies) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(1), {10, 20, 30, 1, 2});
    mouse::press(window().bsSkinButtonProfile[1]);
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        session().changesDealtWith();
        type(dialog().Redspinedit, "40");
        type(dialog().Greenspinedit, "50");
        type(dialog().Bluespinedit, "60");
        click(dialog().Ledsetbtn);
        EXPECT_FALSE(dialog().Logo->isVisible());
        EXPECT_EQ(dialog().Ledsetbtn->text(), "ON");
        dialog().BackLightCRB[1]->click();
        EXPECT_EQ(redLabels(), (std::vector<bool>{false, true, false, false}));
        click(dialog().Okbtn);
    });
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(model().config.profiles[1].light, (TLightSettings{40, 50, 60, 0, 1, {}}));
    EXPECT_EQ(lightBytesOf(model(), 1), (std::vector<std::uint8_t>{40, 50, 60, 0, 1}));
    EXPECT_TRUE(session().modified());
}

// ---- what the model holds -----------------------------------------------------------------

// Reopened before an upload, the window shows the changes the user made, and the keyboard
// previews them; the keyboard's own readings wait for the upload.
TEST_F(LightOption, ReopenedBeforeAnUploadKeepsTheLightChangesNotUploaded) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), {10, 20, 30, 1, 2});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        type(dialog().Greenspinedit, "99");
        dialog().BackLightCRB[3]->click();
        click(dialog().Okbtn);
    });
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        EXPECT_EQ(slidersColour(), (core::LightColour{10, 99, 30}));
        EXPECT_EQ(checkedBoxes(), (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(keyboard.device().light(), (stormemu::LightState{10, 99, 30, 1, 3, 1}));
    });
    EXPECT_EQ(model().config.profiles[0].light, (TLightSettings{10, 99, 30, 1, 3, {}}));
    EXPECT_EQ(lightBytesOf(model(), 0), (std::vector<std::uint8_t>{10, 99, 30, 1, 3}));
}

// Every profile the read covers holds what the window would show for it, so neither OK nor an
// upload writes back erased bytes or a level beyond high.
TEST_F(LightOption, TheModelOfEveryProfileHoldsWhatTheWindowShows) {
    startReady();
    setKeyboardBytes(core::MemoryMap::LightingStart,
                     {255,  255, 255, 255, 255, 1, 2, 3,   0,   7,   255, 255, 255,
                      0xFE, 9,   4,   5,   6,   1, 1, 255, 255, 255, 255, 255});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        click(dialog().Okbtn);
    });
    const std::vector<TLightSettings> shown{{255, 0, 0, 1, 3, {}},
                                            {1, 2, 3, 0, 3, {}},
                                            {255, 0, 0, 0, 3, {}},
                                            {4, 5, 6, 1, 1, {}},
                                            {255, 0, 0, 1, 3, {}}};
    for (std::size_t p = 0; p < shown.size(); ++p)
        EXPECT_EQ(model().config.profiles[p].light, shown[p]) << "profile " << p;
    EXPECT_EQ(lightBytesOf(model(), 0), (std::vector<std::uint8_t>{255, 0, 0, 1, 3}));

    // Profile 1 as kept by OK, then profile 2 as read.
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());
    mouse::press(window().bsSkinButtonProfile[1]);
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());
    const auto& memory = keyboard.device().memory();
    const auto at = [&](std::size_t profile) {
        const auto first = memory.begin() + core::MemoryMap::lightingAddress(profile);
        return std::vector<std::uint8_t>(first, first + 5);
    };
    EXPECT_EQ(at(0), (std::vector<std::uint8_t>{255, 0, 0, 1, 3}));
    EXPECT_EQ(at(1), (std::vector<std::uint8_t>{1, 2, 3, 0, 3}));
}

namespace {

struct ChangeCase {
    const char* name;
    std::function<void(TLightOptionForm&)> change;
};

class LightOptionChanges : public LightOption, public testing::WithParamInterface<ChangeCase> {};

}  // namespace

// Whatever the window changed, the reminder of the profile switch asks about it, though the
// window closed without OK/EXIT.
TEST_P(LightOptionChanges, EveryChangeIsOneTheProfileSwitchRemindsOf) {
    startReady();
    setKeyboardBytes(core::MemoryMap::lightingAddress(0), {10, 20, 30, 1, 2});
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        session().changesDealtWith();
        GetParam().change(dialog());
        pressKey(Qt::Key_Escape);
    });
    ASSERT_FALSE(dialog().isVisible());
    EXPECT_TRUE(session().modified());
    answerReminderNo();
    mouse::press(window().bsSkinButtonProfile[3]);
    EXPECT_TRUE(reminderShown);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LightOptionChanges,
    testing::Values(ChangeCase{"Level", [](TLightOptionForm& d) { d.BackLightCRB[0]->click(); }},
                    ChangeCase{"Logo", [](TLightOptionForm& d) { click(d.Ledsetbtn); }},
                    ChangeCase{"PickedColour",
                               [](TLightOptionForm& d) {
                                   mouse::press(d.Image1, Qt::LeftButton, {50, 60});
                               }},
                    ChangeCase{"Apply", [](TLightOptionForm& d) { click(d.Applybtn); }}),
    [](const testing::TestParamInfo<ChangeCase>& row) { return row.param.name; });

// ---- the window among the transfer's jobs -------------------------------------------------

// The keyboard comes back while the window is open: the read-back that follows runs with the
// window disabled, so nothing the window sends falls among its reports.
TEST_F(LightOption, StaysDisabledWhileATransferRuns) {
    startReady();
    int enabledDuringJobs = 0;
    std::vector<std::string> sentDuringReadBack;
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        ASSERT_TRUE(keyboard.tell({"unplug"}));
        ASSERT_TRUE(settle([&] { return !transfer().keyboardPresent(); }));
        ASSERT_TRUE(keyboard.tell({"plug"}));
        ASSERT_TRUE(settle([&] { return transfer().phase() == TransferPhase::ReadingKeys; }));
        mark();
        click(dialog().Applybtn);
        click(dialog().Ledsetbtn);
        dialog().BackLightCRB[0]->click();
        sentDuringReadBack = reportsSinceMark();
        ASSERT_TRUE(settle(
            [&] {
                if (transfer().phase() != TransferPhase::Idle && dialog().isEnabled())
                    ++enabledDuringJobs;
                return transfer().phase() == TransferPhase::Idle && dialog().isEnabled();
            },
            30000));
    });
    EXPECT_EQ(enabledDuringJobs, 0);
    for (const std::string& report : sentDuringReadBack)
        EXPECT_EQ(report.substr(0, 2), "04") << report;
    EXPECT_EQ(model().config.profiles[0].light.level, 3);
}

// ---- every way the window ends ------------------------------------------------------------

namespace {

class LightOptionEnds;

struct EndCase {
    const char* name;
    // Ends the window, or the program, while the window is open and shown.
    void (LightOptionEnds::*end)();
};

class LightOptionEnds : public LightOption, public testing::WithParamInterface<EndCase> {
  public:
    void TearDown() override;
    void closeByOk() { click(dialog().Okbtn); }
    void closeByEscape() { pressKey(Qt::Key_Escape); }
    void closeWindow() { dialog().close(); }
    // The window's loop ends with the program's; the window is still up when the program goes.
    void quitProgram() { QCoreApplication::exit(0); }
    void tellToQuit() { platform::MessageWindow::post(&window(), messages::QuitMessage, 0, 0); }
    // Closed while the keyboard is away; it comes back afterwards.
    void closeWhileAway() {
        ASSERT_TRUE(keyboard.tell({"unplug"}));
        ASSERT_TRUE(settle([&] { return !transfer().keyboardPresent(); }));
        closeByOk();
        ASSERT_FALSE(dialog().isVisible());
        ASSERT_TRUE(keyboard.tell({"plug"}));
        ASSERT_TRUE(settle([&] { return transfer().keyboardPresent(); }));
    }
    // Away and back while open; closed once it is shown again.
    void awayAndBack() {
        ASSERT_TRUE(keyboard.tell({"unplug"}));
        ASSERT_TRUE(settle([&] { return !transfer().keyboardPresent(); }));
        ASSERT_TRUE(keyboard.tell({"plug"}));
        ASSERT_TRUE(settle(
            [&] {
                return transfer().keyboardPresent() && transfer().phase() == TransferPhase::Idle &&
                       dialog().isEnabled();
            },
            30000));
        closeByOk();
    }
};

}  // namespace

// However the window or the program ends, the keyboard leaves the preview: one release, and no
// preview left on the keyboard.
TEST_P(LightOptionEnds, TheKeyboardIsReleasedOnce) {
    startReady();
    whileOpen(
        [&] {
            ASSERT_TRUE(settleShown());
            ASSERT_EQ(keyboard.device().light().previewProfile, 1);
            (this->*GetParam().end)();
        },
        false);
    stop();
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(keyboard.device().light().previewProfile, 0);
}

void LightOptionEnds::TearDown() {
    // A quit ends every loop started after it in this process too, until the application's own
    // loop has run and ended once.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LightOptionEnds,
    testing::Values(EndCase{"OkExit", &LightOptionEnds::closeByOk},
                    EndCase{"Escape", &LightOptionEnds::closeByEscape},
                    EndCase{"WindowClose", &LightOptionEnds::closeWindow},
                    EndCase{"ProgramQuits", &LightOptionEnds::quitProgram},
                    EndCase{"ProgramToldToQuit", &LightOptionEnds::tellToQuit},
                    EndCase{"ClosedWhileTheKeyboardIsAway", &LightOptionEnds::closeWhileAway},
                    EndCase{"KeyboardAwayAndBackWhileOpen", &LightOptionEnds::awayAndBack}),
    [](const testing::TestParamInfo<EndCase>& row) { return row.param.name; });

// ---- one user's way through the devices ---------------------------------------------------

// Against an emulator process: a colour tried and kept for profile 2, uploaded, and shown again by
// a fresh program that read the keyboard back.
TEST_F(LightOption, AColourKeptAndUploadedComesBackInAFreshProgram) {
    testsupport::RunningEmulator device("light");
    ASSERT_EQ(suite::ConfigurationFiles::saveStore({}, stormcrest::core::StoreChange::ReadBack),
              suite::ConfigurationFiles::Outcome::Done);
    setApFlag(0);
    start();
    ASSERT_TRUE(settleReady());
    mouse::press(window().bsSkinButtonProfile[1]);
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        type(dialog().Redspinedit, "12");
        type(dialog().Greenspinedit, "200");
        type(dialog().Bluespinedit, "99");
        dialog().BackLightCRB[1]->click();
        click(dialog().Applybtn);
        // The emulator shows what Apply tried.
        ASSERT_TRUE(settle([&] {
            const auto shown =
                testsupport::EmulatorLog::reports(device.logFile(), "state", "light");
            return !shown.empty() && shown.back() == "0cc863010102";
        }));
        click(dialog().Okbtn);
    });
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());

    stop();
    std::filesystem::remove(storeFile());
    setApFlag(1);
    start();
    ASSERT_TRUE(settleReady(30000));
    ASSERT_EQ(transfer().readBackFlag(), 0);
    mouse::press(window().bsSkinButtonProfile[1]);
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        EXPECT_EQ(slidersColour(), (core::LightColour{12, 200, 99}));
        EXPECT_EQ(checkedBoxes(), (std::vector<bool>{false, true, false, false}));
        EXPECT_TRUE(dialog().Logo->isVisible());
    });
    // After the preview the keyboard lights its active profile again.
    const auto shown = testsupport::EmulatorLog::reports(device.logFile(), "state", "light");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().substr(10), "00");
}

namespace {

struct LightLanguage {
    const char* name;
    const char* file;
};

class LightOptionTexts : public LightOption, public testing::WithParamInterface<LightLanguage> {};

}  // namespace

// The level labels stand between their boxes and the preview's words fit its band, in each
// shipped language.
TEST_P(LightOptionTexts, EveryLabelFitsItsPlace) {
    std::filesystem::copy_file(GetParam().file, temp / "app" / "UILANG.lng",
                               std::filesystem::copy_options::overwrite_existing);
    startReady();
    whileOpen([&] {
        ASSERT_TRUE(settleShown());
        for (std::size_t i = 0; i < TLightOptionForm::Levels; ++i) {
            const QLabel& label = *dialog().Label[i];
            const int end = label.x() + QFontMetrics(label.font()).horizontalAdvance(label.text());
            const int limit = i + 1 < TLightOptionForm::Levels
                                  ? dialog().BackLightCRB[i + 1]->x()
                                  : dialog().Bluespinedit->geometry().right();
            EXPECT_LE(end, limit) << label.text().toStdString();
        }
        const QLabel& preview = *dialog().TntLabel1;
        const QFontMetrics metrics(preview.font());
        for (const QString& word : preview.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), preview.width()) << word.toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, LightOptionTexts,
                         testing::Values(LightLanguage{"english", ENGLISH_LANGUAGE_FILE},
                                         LightLanguage{"japanese", JAPANESE_LANGUAGE_FILE}),
                         [](const testing::TestParamInfo<LightLanguage>& param) {
                             return param.param.name;
                         });
