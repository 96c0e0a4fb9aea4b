/*
 * The main window builds its skinned controls by hand: profile buttons, key buttons with function
 * panels, action buttons, keyboard hot spots and a stopwatch. One event filter routes the
 * controls' mouse events to handlers that update the session, the keyboard view or the transfer.
 * ControlNumbers maps each created control back to a kind and a 1-based number, and this is how
 * shared handlers learn which button, panel or menu item sent an event. Keyboard-view changes end
 * in showKeyboardView, which copies the marker and highlights onto the widgets. Profile and panel
 * changes end in RefreshView, which rebuilds the panel texts from the session. FormCreate must
 * follow construction.
 */
#include "stormcrest/TZnForm3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "client/MessageDispatch.h"
#include "core/DesktopTarget.h"
#include "core/FontChoice.h"
#include "core/FunctionChoices.h"
#include "core/KeyboardGeometry.h"
#include "core/LaunchCaption.h"
#include "core/LaunchPaths.h"
#include "core/Messages.h"
#include "core/TextCodec.h"
#include "core/ViewRefresh.h"
#include "platform/posix/DebugLog.h"
#include "platform/qt/SessionWatch.h"
#include "platform/qt/XdgOpener.h"
#include "shared/BuildSettings.h"
#include "stormcrest/CaptionFit.h"
#include "stormcrest/DialogControls.h"
#include "stormcrest/FileNotice.h"
#include "stormcrest/KeyMarker.h"
#include "stormcrest/KeyMenuStyle.h"
#include "stormcrest/KeyboardPicture.h"
#include "stormcrest/OpenFailureMessage.h"
#include "stormcrest/ProgramPathNotice.h"
#include "stormcrest/TForm2Macro.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"
#include "stormcrest/TLightOptionForm.h"
#include "suite/ApFlag.h"
#include "suite/ConfigurationFiles.h"
#include "suite/InstallPaths.h"
#include "suite/ProgramFolder.h"
#include "suite/SharedLaunchPaths.h"
#include "window/ElidedLabel.h"
#include "window/FontFaces.h"
#include "window/PlainText.h"
#include "window/TextLookup.h"

namespace stormcrest {
namespace {

constexpr QSize ClientSize{780, 540};
// Five 75-wide profile buttons, placed at these left edges in row 76.
constexpr int ProfileButtonLefts[TZnForm3::ProfileButtons] = {1, 78, 155, 232, 310};
// There are fourteen key buttons. Numbers 1 to 10 (up to KeyLabelCount) are place keys, and 11 to
// 14 are bound keys, which routeMouse treats differently.
constexpr QPoint KeyButtonPlaces[TZnForm3::KeyButtons] = {
    {9, 134},   {10, 180},  {10, 225},  {10, 271}, {10, 317}, {119, 134}, {119, 180},
    {119, 225}, {119, 271}, {119, 317}, {9, 389},  {9, 439},  {118, 388}, {118, 440}};
constexpr QSize KeyButtonSize{44, 37};
constexpr QSize PanelSize{64, 21};
constexpr int KeyLabelCount = 10;
constexpr const char* DefaultVersion = "VERSION : V.1.0.0.0";
constexpr const char* VersionPrefix = "VERSION : V.";
// The format's own suffix, so that LOAD finds what SAVE wrote; the lower-case one too, as the
// file systems the files come from do not tell them apart.
constexpr const char* ProfileFileFilter = "Zn Halberd Configuration (*.ZN3 *.zn3)";
constexpr const char* ProfileFileSuffix = "ZN3";
constexpr int LoadingCaptionText = 37;
constexpr int PressWordText = 35;
constexpr int ReleaseWordText = 36;
constexpr int ReminderText = 49;
constexpr int ReminderHeight = 150;
constexpr int ReminderOkLeft = 200;
constexpr int ReminderNoLeft = 250;
// The marker turns on or off every 300 ms while a key is being picked.
constexpr int MarkerBlinkMs = 300;
constexpr int StopwatchTickMs = 1000;
constexpr QSize DigitSize{21, 30};
constexpr QSize ColonSize{13, 30};
constexpr int DigitTop = 412;
constexpr int ColonTop = 415;
constexpr int StopwatchButtonTop = 446;
constexpr QSize StopwatchButtonSize{40, 28};
constexpr QRect BehindKeyButtons{0, 120, 233, 369};
constexpr const char* HelpFolder = "help";
constexpr const char* HelpPage = "UserInterfaceSetupGuide.html";
// The menu's look: a dark bar per item, red when selected, a grey line below each.
const QColor MenuItemFill(27, 27, 27);
const QColor MenuItemText(128, 128, 128);
const QColor MenuItemSelected(255, 0, 0);
const QColor MenuItemSelectedText(255, 255, 255);
constexpr int MenuTextIndent = 5;
constexpr int MenuTextDrop = 1;
// The menu opens this far below a panel's top, in heights of a panel label.
constexpr double MenuDropInLabels = 1.2;

// The pointer-to-member lets the table name buttons before any window exists. replaceTexts reaches
// each button through this window.
struct HintText {
    window::SkinButton* TZnForm3::*button;
    int identifier;
};

// Each of these buttons gets the looked-up text with this identifier as its tooltip, in place of
// the built-in hint that actionButton set.
constexpr HintText ReplacedHints[] = {
    {&TZnForm3::bsSkinButtonReset, 40}, {&TZnForm3::bsSkinButtonRegist, 41},
    {&TZnForm3::bsSkinButtonInfo, 42},  {&TZnForm3::bsSkinButtonSave, 43},
    {&TZnForm3::bsSkinButtonLoad, 44},  {&TZnForm3::bsSkinButtonSetData, 17},
    {&TZnForm3::LightOptionBtn, 45},
};

QRect toQRect(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

QString keyButtonElement(int number, bool highlighted) {
    // For example, key 3 gives t3button, and t3atbutton while it is highlighted.
    return (highlighted ? QStringLiteral("t%1atbutton") : QStringLiteral("t%1button")).arg(number);
}

// AppPath and the help page in its folder; without AppPath the bare relative path.
std::filesystem::path helpPage() {
    std::filesystem::path folder;
    // With an install folder /x, the page is /x/help/UserInterfaceSetupGuide.html.
    if (const auto appPath = suite::InstallPaths::stormcrestAppPath())
        folder = core::TextCodec::toUtf8(*appPath);
    return folder / HelpFolder / HelpPage;
}

}  // namespace

// keyboard_ is given this window and a callback that returns the current transfer each time it is
// asked.
TZnForm3::TZnForm3(ProgramState& state, client::Keyboard& keyboard)
    : QWidget(nullptr),
      state_(state),
      keyboard_(*this, keyboard, [this]() -> core::Transfer& { return transfer(); }),
      keyboardView_(state.session),
      desktopOpener_(new platform::XdgOpener(this)) {
    setObjectName(QStringLiteral("ZnForm3"));
    // The running program is found by its window class and an empty title.
    setWindowTitle(QString());
    setFixedSize(ClientSize);
    setFont(QFont(QStringLiteral("Arial")));
    // Only the system menu, minimise and close are offered; with the fixed size there is no
    // maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    // The skin is loaded before any control, because every control keeps a pointer to skin_.
    skin_.load(suite::ProgramFolder::skinFile(QStringLiteral("mainskin.ini")));
    // Behind the key buttons, so it answers only where they are not.
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setGeometry(BehindKeyButtons);
    buildProfileButtons();
    buildKeyButtons();
    buildKeyPanels();
    buildActionButtons();
    buildLabels();
    buildHotSpots();
    buildStopwatch();
    buildMenuAndDialogs();
    // Connected last, after every control it refers to exists.
    connectHandlers();
    sessionWatch_ = new platform::SessionWatch(this, this);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        // The window is centred in the primary screen's available area. With no screen it stays
        // where Qt placed it.
        move(screen->availableGeometry().center() - rect().center());
    }
}

TZnForm3::~TZnForm3() = default;

// ---- construction -------------------------------------------------------------------------

void TZnForm3::buildProfileButtons() {
    for (int i = 0; i < ProfileButtons; ++i) {
        auto* button = new window::SkinButton(this);
        button->setObjectName(QStringLiteral("bsSkinButtonProfile%1").arg(i + 1));
        button->setGeometry(ProfileButtonLefts[i], 76, 75, 25);
        // Shown as 1 to 5, as the user counts profiles.
        button->setText(QString::number(i + 1));
        // Registered so that shared handlers can recover the number 1..5 from the sender.
        numbers_.add(button, ControlNumbers::Kind::ProfileButton, i + 1);
        button->setSkinData(&skin_);
        button->setSkinElement(QStringLiteral("p%1button").arg(i + 1));
        // The filter sees presses, which go to bsSkinButtonProfile1MouseDown whichever mouse
        // button is pressed.
        button->installEventFilter(this);
        // All five buttons share one click handler.
        connect(button, &QAbstractButton::clicked, this, &TZnForm3::bsSkinButtonProfile1Click);
        bsSkinButtonProfile[static_cast<std::size_t>(i)] = button;
    }
}

void TZnForm3::buildKeyButtons() {
    for (int i = 0; i < KeyButtons; ++i) {
        auto* button = new window::SkinButton(this);
        button->setObjectName(QStringLiteral("bsSkinButtonHotkey%1").arg(i + 1));
        button->setGeometry(QRect(KeyButtonPlaces[i], KeyButtonSize));
        button->setText(QString::number(i + 1));
        button->setSkinData(&skin_);
        // This is the plain element; showKeyboardView switches it to the highlighted one and back.
        button->setSkinElement(QStringLiteral("t%1button").arg(i + 1));
        numbers_.add(button, ControlNumbers::Kind::KeyButton, i + 1);
        bsSkinButtonHotkey[static_cast<std::size_t>(i)] = button;
    }
}

void TZnForm3::buildKeyPanels() {
    for (int i = 0; i < KeyButtons; ++i) {
        const QRect button(KeyButtonPlaces[i], KeyButtonSize);
        auto* panel = new window::SkinPanel(this);
        panel->setObjectName(QStringLiteral("bsSkinPanel%1").arg(i + 1));
        // Each panel sits 2 pixels right of its button and 8 pixels down: key 1, at (9,134) and
        // 44x37, ends at x 52, so its panel starts at (54,142).
        panel->setGeometry(QRect(QPoint(button.right() + 2, button.top() + 8), PanelSize));
        panel->setSkinData(&skin_);
        panel->setSkinElement(QStringLiteral("traypanel"));
        auto* label = new window::ElidedLabel(panel);
        label->setObjectName(QStringLiteral("TntLabel%1").arg(i + 1));
        // As wide as the panel leaves beside its arrow, for the longer functions' texts.
        label->setGeometry(4, 2, 48, 18);
        // The label lets the mouse through, so presses reach the panel, whose filter opens the
        // function menu.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        DialogControls::whiteText(label);
        numbers_.add(panel, ControlNumbers::Kind::KeyPanel, i + 1);
        bsSkinPanel[static_cast<std::size_t>(i)] = panel;
        TntLabel[static_cast<std::size_t>(i)] = label;
    }
}

window::SkinButton* TZnForm3::actionButton(const char* name, const char* element,
                                           const QString& hint, QRect geometry) {
    auto* button = new window::SkinButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setSkinData(&skin_);
    button->setSkinElement(QString::fromLatin1(element));
    button->setToolTip(window::PlainText::toolTip(hint));
    // No skin button keeps a focus frame: the focus goes to the list box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TZnForm3::buildActionButtons() {
    bsSkinButtonSave =
        actionButton("bsSkinButtonSave", "buttonsave", QStringLiteral("SAVE"), {260, 385, 84, 30});
    bsSkinButtonLoad =
        actionButton("bsSkinButtonLoad", "buttonload", QStringLiteral("LOAD"), {349, 385, 84, 30});
    bsSkinButtonSetData = actionButton("bsSkinButtonSetData", "buttonconn",
                                       QStringLiteral("UPLOAD"), {261, 431, 144, 33});
    bsSkinButtonReset = actionButton("bsSkinButtonReset", "buttonretry", QStringLiteral("RESET"),
                                     {546, 19, 61, 57});
    bsSkinButtonRegist = actionButton("bsSkinButtonRegist", "buttondoc", QStringLiteral("REGISTER"),
                                      {605, 19, 61, 57});
    bsSkinButtonInfo =
        actionButton("bsSkinButtonInfo", "buttoninfo", QStringLiteral("HELP"), {665, 19, 61, 57});
    LightOptionBtn = actionButton("LightOptionBtn", "LightOptbutton", QStringLiteral("LightOption"),
                                  {444, 380, 56, 96});
    LightOptionBtn->setText(QStringLiteral("LightOption"));
    // This button shares UPLOAD's place and skin element but starts hidden, so it cannot be
    // clicked until something shows it.
    bsSkinButtonGetEEData = actionButton("bsSkinButtonGetEEData", "buttonconn",
                                         QStringLiteral("GetEEPROM"), {261, 431, 144, 33});
    bsSkinButtonGetEEData->hide();
    connect(bsSkinButtonSetData, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonSetDataClick);
    connect(bsSkinButtonReset, &QAbstractButton::clicked, this, &TZnForm3::bsSkinButtonResetClick);
    connect(bsSkinButtonSave, &QAbstractButton::clicked, this, &TZnForm3::bsSkinButtonSaveClick);
    connect(bsSkinButtonLoad, &QAbstractButton::clicked, this, &TZnForm3::bsSkinButtonLoadClick);
    connect(bsSkinButtonGetEEData, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonGetEEDataClick);
}

void TZnForm3::buildLabels() {
    QFont bold(QStringLiteral("Arial"));
    bold.setBold(true);
    TntLabelVer = window::PlainText::label(new QLabel(QString::fromLatin1(DefaultVersion), this));
    TntLabelVer->setObjectName(QStringLiteral("TntLabelVer"));
    TntLabelVer->move(271, 11);
    TntLabelUrl = new QLabel(QString::fromUtf8(shared::MakerWebAddress), this);
    TntLabelUrl->setObjectName(QStringLiteral("TntLabelUrl"));
    TntLabelUrl->move(271, 26);
    for (QLabel* label : {TntLabelVer, TntLabelUrl}) {
        label->setFont(bold);
        DialogControls::whiteText(label);
        label->adjustSize();
    }
    QFont underlined = bold;
    underlined.setUnderline(true);
    TntLabelUrl->setFont(underlined);
    ImgLFanLine = new QLabel(this);
    ImgLFanLine->setObjectName(QStringLiteral("ImgLFanLine"));
    ImgLFanLine->setGeometry(612, 84, 114, 6);
    // The style sheet draws a rounded line that only showFanRunning makes visible.
    ImgLFanLine->setStyleSheet(QStringLiteral("background-color: #35c8ff; border-radius: 3px;"));
    ImgLFanLine->hide();
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // A 1x1 list box that only takes the focus from the skin buttons.
    ListBox->setGeometry(17, 529, 1, 1);
}

void TZnForm3::buildMenuAndDialogs() {
    TntPopupMenu1 = new QMenu(this);
    TntPopupMenu1->setObjectName(QStringLiteral("TntPopupMenu1"));
    for (int i = 0; i < MenuItems; ++i) {
        QAction* item = TntPopupMenu1->addAction(
            window::TextLookup::builtIn(core::FunctionChoices::captionText(i + 1)));
        item->setObjectName(QStringLiteral("pmenu%1").arg(i + 1));
        numbers_.add(item, ControlNumbers::Kind::MenuItem, i + 1);
        // The captured item lets one handler learn which of the menu items was chosen.
        connect(item, &QAction::triggered, this, [this, item] { SelectPMenuItemsClick(item); });
        pmenu[static_cast<std::size_t>(i)] = item;
    }
    // Created after the menu, so that it outlives it.
    auto* menuStyle =
        new KeyMenuStyle([this](QPainter& canvas, const QRect& rect, const QString& caption,
                                bool selected) { pmenu2DrawItem(canvas, rect, caption, selected); },
                         [this](const QSize& size) { return pmenu2MeasureItem(size); });
    // Parented to the window, so the style is deleted with the window and not with the menu.
    menuStyle->setParent(this);
    TntPopupMenu1->setStyle(menuStyle);
    // The chooser is created on the first LAUNCH choice, not at start-up.
    programChoice_ = [this] { return programChooser()->choose(); };
}

QFileDialog* TZnForm3::profileFileDialog(const char* name, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    // An open dialog accepts only existing files; a save dialog accepts any name.
    if (mode == QFileDialog::AcceptOpen) dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QString::fromLatin1(ProfileFileFilter));
    // A name typed without a suffix gets ZN3.
    dialog->setDefaultSuffix(QString::fromLatin1(ProfileFileSuffix));
    // Qt's own dialog is used, so the name filter and default suffix behave the same on every
    // desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QFileDialog* TZnForm3::TntOpenDialog1() {
    // Created on first use and kept, so later uses reuse the same dialog.
    if (openDialog_ == nullptr)
        openDialog_ = profileFileDialog("TntOpenDialog1", QFileDialog::AcceptOpen);
    return openDialog_;
}

QFileDialog* TZnForm3::TntSaveDialog1() {
    if (saveDialog_ == nullptr)
        saveDialog_ = profileFileDialog("TntSaveDialog1", QFileDialog::AcceptSave);
    return saveDialog_;
}

ProgramChooser* TZnForm3::programChooser() {
    if (programChooser_ == nullptr) programChooser_ = new ProgramChooser(this);
    return programChooser_;
}

void TZnForm3::buildHotSpots() {
    // From the geometry table the keyboard picture is drawn from, so that they always agree.
    for (int n = 1; n <= StandardKeys; ++n) {
        auto* spot = new QLabel(this);
        spot->setObjectName(QStringLiteral("NK%1").arg(n));
        // Each spot covers the geometry table's rectangle for key n, and NK[n-1] holds it.
        spot->setGeometry(toQRect(core::KeyboardGeometry::key(n)));
        numbers_.add(spot, ControlNumbers::Kind::StandardKey, n);
        NK[static_cast<std::size_t>(n - 1)] = spot;
    }
    for (int n = 1; n <= PlaceLabels; ++n) {
        auto* spot = new QLabel(this);
        spot->setObjectName(QStringLiteral("Label%1").arg(n));
        spot->setGeometry(toQRect(core::KeyboardGeometry::place(n)));
        numbers_.add(spot, ControlNumbers::Kind::Place, n);
        Label[static_cast<std::size_t>(n - 1)] = spot;
    }
    Imagekbmark = new KeyMarker(this);
    Imagekbmark->setObjectName(QStringLiteral("Imagekbmark"));
    Imagekbmark->setPicture(QStringLiteral("marker"));
    // The marker is a square of the view's marker size.
    Imagekbmark->resize(core::KeyboardView::MarkerSize, core::KeyboardView::MarkerSize);
    Imagekbmark->hide();
    marktime.setObjectName(QStringLiteral("marktime"));
    // The interval is set here, but only showKeyboardView starts or stops the timer.
    marktime.setInterval(MarkerBlinkMs);
}

void TZnForm3::buildStopwatch() {
    struct Place {
        window::NamedPicture* TZnForm3::*image;
        const char* name;
        int left;
        bool colon;
    };
    // There are six digits in three pairs, split by colons at 570 and 633. showStopwatch fills
    // Image4, 5, 8, 9, 10 and 11, which is left to right.
    static constexpr Place Places[] = {
        {&TZnForm3::Image4, "Image4", 523, false},   {&TZnForm3::Image5, "Image5", 547, false},
        {&TZnForm3::Image6, "Image6", 570, true},    {&TZnForm3::Image8, "Image8", 585, false},
        {&TZnForm3::Image9, "Image9", 608, false},   {&TZnForm3::Image12, "Image12", 633, true},
        {&TZnForm3::Image10, "Image10", 648, false}, {&TZnForm3::Image11, "Image11", 671, false},
    };
    for (const Place& place : Places) {
        auto* image = new window::NamedPicture(this);
        image->setObjectName(QString::fromLatin1(place.name));
        image->setGeometry(place.colon ? QRect(QPoint(place.left, ColonTop), ColonSize)
                                       : QRect(QPoint(place.left, DigitTop), DigitSize));
        image->setPicture(place.colon ? QStringLiteral("colon") : QStringLiteral("digit0"));
        // The member pointer stores each new picture into its named field.
        this->*place.image = image;
    }
    // An empty hint gives these buttons no tooltip.
    bsSkinButtonTimeStart = actionButton("bsSkinButtonTimeStart", "buttonplay", QString(),
                                         {QPoint(542, StopwatchButtonTop), StopwatchButtonSize});
    bsSkinButtonTimePause = actionButton("bsSkinButtonTimePause", "buttonpause", QString(),
                                         {QPoint(586, StopwatchButtonTop), StopwatchButtonSize});
    bsSkinButtonTimeRetry = actionButton("bsSkinButtonTimeRetry", "buttonreplay", QString(),
                                         {QPoint(630, StopwatchButtonTop), StopwatchButtonSize});
    // Their hints are never shown; the names still reach assistive tools.
    bsSkinButtonTimeStart->setAccessibleName(QStringLiteral("START"));
    bsSkinButtonTimePause->setAccessibleName(QStringLiteral("PAUSE"));
    bsSkinButtonTimeRetry->setAccessibleName(QStringLiteral("RESET"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(StopwatchTickMs);
    // A coarse timer may come early and show a second late.
    Timer1.setTimerType(Qt::PreciseTimer);
    // A steady clock in milliseconds, so changes to the wall clock neither stop nor jump the
    // stopwatch.
    stopwatchTime_ = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    };
}

void TZnForm3::connectHandlers() {
    // Each of these answers the mouse itself, as the form's controls do, and passes nothing on.
    const auto answersMouse = [this](QWidget* control) {
        control->setMouseTracking(true);
        control->setAttribute(Qt::WA_NoMousePropagation);
        control->installEventFilter(this);
    };
    answersMouse(Label11);
    answersMouse(Imagekbmark);
    std::for_each(NK.begin(), NK.end(), answersMouse);
    std::for_each(Label.begin(), Label.end(), answersMouse);
    std::for_each(bsSkinButtonHotkey.begin(), bsSkinButtonHotkey.end(), answersMouse);
    // Only buttons from FirstBoundSlot on get a click handler; the ones before it answer only
    // mouse moves through the filter.
    for (std::size_t i = core::FirstBoundSlot; i < bsSkinButtonHotkey.size(); ++i) {
        window::SkinButton* button = bsSkinButtonHotkey[i];
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { bsSkinButtonHotkey11Click(button); });
    }
    // Panels pass their moves on to the form, where they end a place highlight.
    for (window::SkinPanel* panel : bsSkinPanel) {
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
    }
    for (window::SkinButton* button :
         {bsSkinButtonSave, bsSkinButtonLoad, bsSkinButtonSetData, bsSkinButtonReset,
          bsSkinButtonRegist, bsSkinButtonInfo, bsSkinButtonGetEEData, bsSkinButtonTimeStart,
          bsSkinButtonTimePause, bsSkinButtonTimeRetry, LightOptionBtn})
        button->installEventFilter(this);
    connect(bsSkinButtonRegist, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonRegistClick);
    connect(bsSkinButtonInfo, &QAbstractButton::clicked, this, &TZnForm3::bsSkinButtonInfoClick);
    TntLabelUrl->setCursor(Qt::PointingHandCursor);
    TntLabelUrl->installEventFilter(this);
    connect(LightOptionBtn, &QAbstractButton::clicked, this, &TZnForm3::LightOptionBtnClick);
    connect(bsSkinButtonTimeStart, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonTimeStartClick);
    connect(bsSkinButtonTimePause, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonTimePauseClick);
    connect(bsSkinButtonTimeRetry, &QAbstractButton::clicked, this,
            &TZnForm3::bsSkinButtonTimeRetryClick);
    connect(&marktime, &QTimer::timeout, this, &TZnForm3::marktimeTimer);
    connect(&Timer1, &QTimer::timeout, this, &TZnForm3::Timer1Timer);
}

// ---- creation -----------------------------------------------------------------------------

void TZnForm3::FormCreate() {
    // A profile is chosen first. The read-back flag is set before the driver starts, so the driver
    // starts with it already in place.
    takeProfile();
    transfer().setReadBackFlag(static_cast<std::int32_t>(suite::ApFlag::read()));
    keyboard_.startDriver();
    applyLanguage();
    // The window is fitted after applyLanguage, so the fitting measures the language's texts in
    // its font.
    CaptionFit::fitMainWindow(*this);
    state_.model.setLaunchCodes();
    Imagekbmark->hide();
    // Button numbers count from 1 and session profiles from 0, so button 1 is profile 0.
    selectProfileButton(1);
    state_.session.selectProfile(0);
    showVersion();
}

void TZnForm3::applyLanguage() {
    const bool found = state_.texts.file().find();
    state_.interfaceFont =
        window::FontFaces::toQFont(core::FontChoice::forLanguage(state_.texts.file().languageId()));
    // Tooltips take the language's font even when the text file is not found.
    QToolTip::setFont(state_.interfaceFont);
    // Without the text file, the built-in texts and the Arial font stay as they are.
    if (!found) return;
    setFont(state_.interfaceFont);
    // Only the first ten panel labels take the interface font here.
    for (int i = 0; i < KeyLabelCount; ++i) {
        TntLabel[static_cast<std::size_t>(i)]->setFont(state_.interfaceFont);
        DialogControls::whiteText(TntLabel[static_cast<std::size_t>(i)]);
    }
    replaceTexts();
    state_.loadingCaption = state_.texts.text(LoadingCaptionText);
    state_.pressWord = state_.texts.text(PressWordText);
    state_.releaseWord = state_.texts.text(ReleaseWordText);
}

void TZnForm3::replaceTexts() {
    for (int i = 0; i < MenuItems; ++i) {
        pmenu[static_cast<std::size_t>(i)]->setText(
            state_.texts.textOrBuiltIn(core::FunctionChoices::captionText(i + 1)));
    }
    for (const HintText& hint : ReplacedHints)
        (this->*hint.button)
            ->setToolTip(window::PlainText::toolTip(state_.texts.text(hint.identifier)));
}

void TZnForm3::showVersion() {
    const auto version = suite::InstallPaths::displayVersion();
    if (!version) return;
    TntLabelVer->setText(QString::fromLatin1(VersionPrefix) + QString::fromStdU16String(*version));
    TntLabelVer->adjustSize();
}

// ---- actions ------------------------------------------------------------------------------

void TZnForm3::bsSkinButtonSetDataClick() {
    transfer().startUpload();
}

void TZnForm3::bsSkinButtonResetClick() {
    // confirmReset is false when there is no warning dialog, so nothing is reset then.
    if (confirmReset()) transfer().resetProfile();
}

void TZnForm3::bsSkinButtonGetEEDataClick() {
    transfer().startReadBack();
}

void TZnForm3::takeProfile() {
    // Only when no profile is chosen does profile 0 become current and the view refresh.
    if (state_.session.profileChosen()) return;
    state_.session.selectProfile(0);
    RefreshView();
}

std::optional<QString> TZnForm3::chooseProfileFile(QFileDialog* dialog) {
    // On first use the folder is Documents when it exists, and otherwise the home folder.
    if (profileFolder_.isEmpty()) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        profileFolder_ = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    dialog->setDirectory(profileFolder_);
    // Cancelling, or accepting with no file, gives nullopt and leaves the remembered folder alone.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog->selectedFiles().constFirst();
    // The chosen file's folder is remembered for the next SAVE or LOAD; both dialogs share it.
    profileFolder_ = QFileInfo(file).absolutePath();
    return file;
}

void TZnForm3::bsSkinButtonSaveClick() {
    takeProfile();
    const auto chosen = chooseProfileFile(TntSaveDialog1());
    if (!chosen) return;
    const std::filesystem::path file = chosen->toStdString();
    const std::size_t profile = state_.session.takeCurrentProfile();
    const auto outcome = suite::ConfigurationFiles::exportProfile(state_.model, profile, file);
    if (outcome != suite::ConfigurationFiles::Outcome::Done) {
        platform::DebugLog::write(std::string("profile not exported: ") +
                                  suite::ConfigurationFiles::describe(outcome));
        // Every failure is logged; the user is told only when the notice dialog exists.
        if (dialogs_.Notice != nullptr) dialogs_.Notice->show(FileNotice::ProfileNotSaved, file);
    }
}

void TZnForm3::bsSkinButtonLoadClick() {
    takeProfile();
    // The light read starts whether or not a file is chosen afterwards.
    transfer().startLightRead();
    if (const auto chosen = chooseProfileFile(TntOpenDialog1())) {
        const std::filesystem::path file = chosen->toStdString();
        const std::size_t profile = state_.session.takeCurrentProfile();
        const auto outcome = suite::ConfigurationFiles::importProfile(state_.model, profile, file);
        if (outcome == suite::ConfigurationFiles::Outcome::Done) {
            // The session is marked as loaded from a file only when the import succeeds.
            state_.session.profileFileLoaded();
        } else {
            platform::DebugLog::write(std::string("profile not imported: ") +
                                      suite::ConfigurationFiles::describe(outcome));
        }
    }
    // The view refreshes in every case, including a cancel or a failed import.
    RefreshView();
}

bool TZnForm3::eventFilter(QObject* watched, QEvent* event) {
    // A true result means the event was used and goes no further.
    if (routeMouse(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

bool TZnForm3::routeMouse(QObject* watched, const QEvent* event) {
    const QEvent::Type type = event->type();
    // Only mouse events are routed; any other event is no QMouseEvent to look into.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    const ControlNumbers::Entry control = numbers_.of(watched);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // A double click on the marker ends the pick; the event still goes on.
    if (watched == Imagekbmark) {
        if (type == QEvent::MouseButtonDblClick) NK1DblClick();
        return false;
    }
    if (watched == Label11) {
        if (type == QEvent::MouseMove) Label11MouseMove();
        return false;
    }
    if (watched == TntLabelUrl) {
        // Only a release inside the label counts as a click, so dragging off it cancels, as it
        // does on a button.
        if (type == QEvent::MouseButtonRelease &&
            TntLabelUrl->rect().contains(mouse->position().toPoint()))
            TntLabelUrlClick();
        return false;
    }
    if (control.kind == ControlNumbers::Kind::StandardKey) {
        if (type == QEvent::MouseMove) NK1MouseMove(static_cast<QLabel*>(watched));
        if (type == QEvent::MouseButtonDblClick) NK1DblClick();
        return false;
    }
    if (control.kind == ControlNumbers::Kind::Place) {
        const auto* label = static_cast<QLabel*>(watched);
        if (type == QEvent::MouseButtonRelease &&
            label->rect().contains(mouse->position().toPoint()))
            Label1Click(label);
        return false;
    }
    if (control.kind == ControlNumbers::Kind::KeyButton) {
        const auto* button = static_cast<window::SkinButton*>(watched);
        // Buttons 11 to 14 are bound keys and 1 to 10 are place keys.
        const bool bound = control.number > KeyLabelCount;
        if (type == QEvent::MouseMove && bound) bsSkinButtonHotkey11MouseMove(button);
        if (type == QEvent::MouseMove && !bound) bsSkinButtonHotkey1MouseMove(button);
        return false;
    }
    if (control.kind == ControlNumbers::Kind::KeyPanel) {
        // The press opens the menu and stops there: it starts no window drag.
        if (type != QEvent::MouseButtonPress) return false;
        bsSkinPanel1MouseDown(static_cast<window::SkinPanel*>(watched), mouse->button());
        // The press is consumed here.
        return true;
    }
    if (control.kind == ControlNumbers::Kind::ProfileButton) {
        if (type == QEvent::MouseButtonPress)
            bsSkinButtonProfile1MouseDown(static_cast<window::SkinButton*>(watched),
                                          mouse->button());
        return false;
    }
    // A release on any other filtered control, such as the action buttons, sends the focus to
    // ListBox.
    if (type == QEvent::MouseButtonRelease) bsSkinButtonInfoMouseUp();
    return false;
}

void TZnForm3::bsSkinButtonProfile1MouseDown(window::SkinButton* sender, Qt::MouseButton button) {
    // The reminder runs before the button check, so even a right-button press with unsaved changes
    // asks first.
    if (state_.session.modified()) remindToUpload();
    if (button != Qt::LeftButton) return;
    const int number = numbers_.number(sender, ControlNumbers::Kind::ProfileButton);
    // An unregistered sender is ignored here.
    if (number < 1 || number > ProfileButtons) return;
    selectProfileButton(number);
    // Button 3, for example, selects session profile 2.
    state_.session.selectProfile(static_cast<std::size_t>(number - 1));
    sender->update();
    RefreshView();
}

void TZnForm3::remindToUpload() {
    TForm3Warning1* reminder = dialogs_.Form3Warning1;
    if (reminder != nullptr) {
        // Taller for the longer question; the width stays, or neither the question nor the
        // buttons would fit.
        reminder->setFixedHeight(ReminderHeight);
        reminder->bsSkinButtonOK->move(ReminderOkLeft, reminder->bsSkinButtonOK->y());
        reminder->bsSkinButtonNO->move(ReminderNoLeft, reminder->bsSkinButtonNO->y());
        reminder->TntLabel1->setText(state_.texts.textOrBuiltIn(ReminderText));
        reminder->exec();
        // The profile being left is uploaded only when the user confirms.
        if (reminder->Confirmed) uploadAndWait();
    }
    // The changes count as dealt with whatever the answer, and also when there is no dialog.
    state_.session.changesDealtWith();
}

void TZnForm3::uploadAndWait() {
    bsSkinButtonSetDataClick();
    // The upload of the profile being left ends when its progress dialog closes.
    const QWidget* progress = dialogs_.Form6Loading;
    while (progress != nullptr && progress->isVisible()) {
        // Events keep being handled here, so the transfer and its dialog go on running while this
        // call waits.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void TZnForm3::selectProfileButton(int number) {
    for (int i = 0; i < ProfileButtons; ++i) {
        auto* button = bsSkinButtonProfile[static_cast<std::size_t>(i)];
        const bool selected = i + 1 == number;
        // The selected button, for example number 3, gets p3buttonfoc, and the others get their
        // plain elements.
        const QString element =
            selected ? QStringLiteral("p%1buttonfoc") : QStringLiteral("p%1button");
        button->setSkinElement(element.arg(i + 1));
    }
}

void TZnForm3::RefreshView() {
    // The launch-path file is located once per refresh, not once per LAUNCH slot.
    const auto launchPaths = suite::SharedLaunchPaths::located();
    // The panels' texts go to the core as the file holds them, with the windows' one rule.
    const auto lookup = [this](std::int32_t identifier) -> std::optional<std::u16string> {
        return state_.texts.file().lookup(identifier);
    };
    const auto panels =
        core::ViewRefresh::run(state_.session, lookup, launchPaths ? &*launchPaths : nullptr);
    for (const core::PanelText& panel : panels) {
        bsSkinPanel[panel.slot]->setToolTip(
            window::PlainText::toolTip(QString::fromStdU16String(panel.hint)));
        // A panel with no caption keeps its label's text; its tooltip is always replaced.
        if (panel.caption) TntLabel[panel.slot]->setText(QString::fromStdU16String(*panel.caption));
    }
}

// ---- keyboard view ------------------------------------------------------------------------

void TZnForm3::bsSkinButtonHotkey1MouseMove(const window::SkinButton* sender) {
    // Hovering over a place key (1..10) highlights it in the view.
    keyboardView_.hoverPlaceKey(numbers_.number(sender, ControlNumbers::Kind::KeyButton));
    showKeyboardView();
}

void TZnForm3::bsSkinButtonHotkey11MouseMove(const window::SkinButton* sender) {
    keyboardView_.hoverBoundKey(numbers_.number(sender, ControlNumbers::Kind::KeyButton));
    showKeyboardView();
}

void TZnForm3::bsSkinButtonHotkey11Click(const window::SkinButton* sender) {
    keyboardView_.startPick(numbers_.number(sender, ControlNumbers::Kind::KeyButton));
    showKeyboardView();
}

void TZnForm3::Label1Click(const QLabel* sender) {
    keyboardView_.clickPlace(numbers_.number(sender, ControlNumbers::Kind::Place));
    showKeyboardView();
}

void TZnForm3::Label11MouseMove() {
    keyboardView_.hideMarker();
    showKeyboardView();
}

void TZnForm3::NK1MouseMove(const QLabel* sender) {
    keyboardView_.hoverStandardKey(numbers_.number(sender, ControlNumbers::Kind::StandardKey));
    showKeyboardView();
}

void TZnForm3::NK1DblClick() {
    keyboardView_.endPick();
    showKeyboardView();
}

void TZnForm3::marktimeTimer() {
    keyboardView_.blink();
    showKeyboardView();
}

void TZnForm3::FormKeyDown(int key) {
    // Only Escape cancels a pick, but every key refreshes the view and then goes on to QWidget.
    if (key == Qt::Key_Escape) keyboardView_.cancelPick();
    showKeyboardView();
}

void TZnForm3::FormMouseDown(QPoint at) {
    drag_.press(at);
}

void TZnForm3::FormMouseMove(QPoint at) {
    drag_.move(at);
    // A move over the bare form also clears highlights from the keys and places.
    keyboardView_.leaveToBackground();
    showKeyboardView();
}

void TZnForm3::FormMouseUp() {
    drag_.release();
}

void TZnForm3::showKeyboardView() {
    const core::KeyboardView::Marker& marker = keyboardView_.marker();
    Imagekbmark->move(marker.left, marker.top);
    Imagekbmark->setVisible(marker.visible);
    for (int n = 1; n <= KeyButtons; ++n) {
        // A button is highlighted when it is the place key or the bound key the view highlights.
        const bool highlighted =
            n == keyboardView_.highlightedPlaceKey() || n == keyboardView_.highlightedBoundKey();
        window::SkinButton* button = bsSkinButtonHotkey[static_cast<std::size_t>(n - 1)];
        const QString element = keyButtonElement(n, highlighted);
        // The element is set only when it changes, so mouse moves do not restyle all fourteen
        // buttons each time.
        if (button->skinElement() != element) button->setSkinElement(element);
    }
    // The marker blinks while a key is being picked, and only then.
    if (keyboardView_.picking() && !marktime.isActive()) marktime.start();
    if (!keyboardView_.picking() && marktime.isActive()) marktime.stop();
}

void TZnForm3::bsSkinButtonRegistClick() {
    openWebAddress(shared::MakerWebAddress);
}

void TZnForm3::bsSkinButtonInfoClick() {
    openHelpPage(helpPage().string());
}

void TZnForm3::TntLabelUrlClick() {
    openWebAddress(shared::MakerWebAddress);
}

void TZnForm3::openWebAddress(const std::string& address) {
    // A target that is not a web address is logged and the user is told; nothing is opened.
    if (!core::DesktopTarget::isWebAddress(address))
        return refuseToOpen(address, "is not a web address");
    openWithDesktop(address);
}

// The installation folder comes from the settings: only a file it names for certain is opened.
void TZnForm3::openHelpPage(const std::string& page) {
    std::error_code error;
    // The error_code form of the check does not throw, and an error counts as not a file.
    if (!core::DesktopTarget::isNormalAbsolutePath(page) ||
        !std::filesystem::is_regular_file(page, error))
        return refuseToOpen(page, "is not the absolute path of a file");
    openWithDesktop(page);
}

void TZnForm3::refuseToOpen(const std::string& target, const char* why) {
    platform::DebugLog::write(target + " " + why + "; not opened");
    OpenFailureMessage::tell(this, state_.texts, QString::fromStdString(target));
}

void TZnForm3::openWithDesktop(const std::string& target) {
    // The target is captured by value because the failure callback may run after this call
    // returns.
    desktopOpener_->open(target, [this, target] {
        platform::DebugLog::write("could not open " + target);
        OpenFailureMessage::tell(this, state_.texts, QString::fromStdString(target));
    });
}

void TZnForm3::LightOptionBtnClick() {
    // exec blocks until the light option window closes.
    if (dialogs_.LightOptionForm != nullptr) dialogs_.LightOptionForm->exec();
}

void TZnForm3::bsSkinButtonInfoMouseUp() {
    ListBox->setFocus();
}

// ---- key function menu --------------------------------------------------------------------

void TZnForm3::bsSkinPanel1MouseDown(const window::SkinPanel* sender, Qt::MouseButton button) {
    // A profile is chosen before anything else, even for a sender that is then rejected.
    takeProfileForPanel();
    const int number = numbers_.number(sender, ControlNumbers::Kind::KeyPanel);
    if (number < 1 || number > KeyButtons) return;
    keyboardView_.pressPanel(number);
    // The default item is shown only for panels that offer it, and this is decided before the menu
    // opens.
    pmenu[core::FunctionChoices::Default - 1]->setVisible(
        core::FunctionChoices::offersDefault(number));
    showKeyboardView();
    // A press with another button highlights the panel but selects no slot and opens no menu.
    if (button != Qt::LeftButton) return;
    state_.session.selectSlot(static_cast<std::size_t>(number - 1));
    // With the 18-high label, the menu opens 21 pixels down (1.2 x 18 = 21.6, cut to 21).
    const int drop = static_cast<int>(MenuDropInLabels * TntLabel[0]->height());
    // popup returns at once; the choice arrives later through SelectPMenuItemsClick.
    TntPopupMenu1->popup(sender->mapToGlobal(QPoint(2, drop)));
}

void TZnForm3::takeProfileForPanel() {
    // A store-file load leaves no profile chosen: the first becomes current, its paths fresh.
    if (state_.session.profileChosen()) return;
    // The view refreshes while no profile is chosen, then profile 0 is selected and the launch
    // paths stop counting as loaded from a file.
    RefreshView();
    state_.session.selectProfile(0);
    state_.model.launchPathsFromFile = false;
}

void TZnForm3::SelectPMenuItemsClick(const QAction* item) {
    const int number = numbers_.number(item, ControlNumbers::Kind::MenuItem);
    const std::size_t slot = state_.session.selectedSlot();
    // An unknown item, or no valid slot selected, changes nothing.
    if (number < 1 || number > MenuItems || slot >= bsSkinPanel.size()) return;
    // The panel shows the menu text at once; the steps below may still change it or bring it back.
    bsSkinPanel[slot]->setToolTip(window::PlainText::toolTip(item->text()));
    TntLabel[slot]->setText(item->text());
    // The pick ends before any dialog, so that the marker does not blink behind it.
    keyboardView_.chooseFunction(static_cast<int>(slot) + 1);
    showKeyboardView();
    const core::SlotAddress at{state_.session.takeCurrentProfile(), slot};
    // A macro key only once the editor's OK/EXIT gave it the macro.
    if (number == core::FunctionChoices::Macro && !runMacroEditor(at)) return RefreshView();
    // Only LAUNCH asks for a program; every other choice passes an empty path.
    const QString program = number == core::FunctionChoices::Launch ? programChoice_() : QString();
    // The path, empty or not, must fit the stored length, or the choice is refused and the panel
    // goes back.
    if (!core::LaunchPaths::fits(program.toStdU16String())) return refuseProgram();
    state_.session.chooseFunction(at, number, program.toStdU16String());
    if (number == core::FunctionChoices::Launch) showChosenProgram(slot, program);
    if (number == core::FunctionChoices::Default) {
        // DEFAULT leaves the panel blank, with no text and no tooltip.
        TntLabel[slot]->clear();
        bsSkinPanel[slot]->setToolTip(QString());
    }
}

void TZnForm3::refuseProgram() {
    ProgramPathNotice::show(this, state_.texts);
    // The panel shows the slot as it was.
    RefreshView();
}

void TZnForm3::showChosenProgram(std::size_t slot, const QString& program) {
    const std::u16string text = TntLabel[slot]->text().toStdU16String();
    const core::PanelText panel =
        core::LaunchCaption::withProgram({slot, text, text}, program.toStdU16String());
    TntLabel[slot]->setText(QString::fromStdU16String(panel.caption.value_or(text)));
    bsSkinPanel[slot]->setToolTip(
        window::PlainText::toolTip(QString::fromStdU16String(panel.hint)));
}

bool TZnForm3::runMacroEditor(core::SlotAddress at) {
    // With no macro editor, MACRO is never chosen.
    return dialogs_.Form2Macro != nullptr && dialogs_.Form2Macro->edit(at);
}

void TZnForm3::pmenu2DrawItem(QPainter& canvas, const QRect& rect, const QString& caption,
                              bool selected) const {
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);
    // One pixel further left, one row shorter: the last row takes the line.
    const QRect bar(QPoint(rect.left() - 1, rect.top()), QPoint(rect.right(), rect.bottom() - 1));
    canvas.fillRect(bar, MenuItemFill);
    // An item with no caption gets only the dark fill: no text and no line.
    if (caption.isEmpty()) return;
    if (selected) canvas.fillRect(bar, MenuItemSelected);
    canvas.setPen(selected ? MenuItemSelectedText : MenuItemText);
    const QRect textRect(QPoint(bar.left() + MenuTextIndent, bar.top() + MenuTextDrop),
                         bar.bottomRight());
    canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, caption);
    canvas.setPen(MenuItemText);
    canvas.drawLine(bar.left(), rect.bottom(), bar.right(), rect.bottom());
}

// ---- stopwatch ----------------------------------------------------------------------------

void TZnForm3::bsSkinButtonTimeStartClick() {
    // Start is ignored while the stopwatch runs, so its start time is not reset.
    if (stopwatchClock_.running()) return;
    stopwatchClock_.start(stopwatchTime_());
    Timer1.start();
}

void TZnForm3::bsSkinButtonTimePauseClick() {
    stopwatchClock_.stop();
    Timer1.stop();
}

void TZnForm3::bsSkinButtonTimeRetryClick() {
    stopwatch_.reset();
    // Reset also stops the clock and the timer, so the display shows the zeroed digits and stays
    // there.
    bsSkinButtonTimePauseClick();
    showStopwatch();
}

void TZnForm3::Timer1Timer() {
    // Every whole second since the last look, however late this one comes.
    for (int second = stopwatchClock_.secondsPassed(stopwatchTime_()); second > 0; --second)
        stopwatch_.tick();
    showStopwatch();
}

void TZnForm3::showStopwatch() {
    // The colon pictures never change, so only the six digit pictures are listed.
    const std::array<window::NamedPicture*, 6> digits = {Image4, Image5,  Image8,
                                                         Image9, Image10, Image11};
    for (std::size_t i = 0; i < digits.size(); ++i)
        digits[i]->setPicture(QStringLiteral("digit%1").arg(stopwatch_.digits()[i]));
}

// ---- what the transfer asks of the window -------------------------------------------------

bool TZnForm3::confirmReset() {
    TForm3Warning1* warning = dialogs_.Form3Warning1;
    // With no warning dialog, the answer is no.
    if (warning == nullptr) return false;
    warning->exec();
    return warning->Confirmed;
}

void TZnForm3::clearKeyCaption(std::size_t slot) {
    // A slot outside the labels is ignored.
    if (slot < TntLabel.size()) TntLabel[slot]->clear();
}

void TZnForm3::showFanRunning(bool running) {
    ImgLFanLine->setVisible(running);
}

void TZnForm3::showPlugInNotice() {
    // shown without blocking; the transfer carries on while the notice is up.
    if (dialogs_.Form5Warning2 != nullptr) dialogs_.Form5Warning2->show();
}

void TZnForm3::closePlugInNotice() {
    // Closing a form hides it; the dialogs refuse the window manager's close.
    if (dialogs_.Form5Warning2 != nullptr) dialogs_.Form5Warning2->hide();
}

void TZnForm3::startInputWatch() {
    keyboard_.startInputWatch();
}

void TZnForm3::showUploadRefused(core::UploadRefusal why) {
    if (dialogs_.Notice != nullptr) dialogs_.Notice->uploadRefused(why);
}

// ---- messages -----------------------------------------------------------------------------

bool TZnForm3::event(QEvent* event) {
    // The message dispatcher sees each event first; anything it does not take goes to QWidget.
    return client::MessageDispatch::dispatch(event, *this) || QWidget::event(event);
}

void TZnForm3::sessionChange(std::uintptr_t change) {
    AppEvtMessage(messages::SessionChangeMessage, change);
}

void TZnForm3::HandleHidInput(std::uintptr_t source, std::intptr_t bytes) {
    keyboard_.inputReport(source, bytes);
}

void TZnForm3::HandleDevicePresent() {
    keyboard_.keyboardArrived();
}

void TZnForm3::HandleDeviceAbsent() {
    keyboard_.keyboardLeft();
}

void TZnForm3::AppEvtMessage(std::uint32_t message, std::uintptr_t wParam) {
    // Only the session change is looked at; the message is never marked handled.
    keyboard_.sessionMessage(message, wParam);
}

void TZnForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The start-up measurement looks for this line.
    if (!shownOnce_) platform::DebugLog::write("main window shown");
    shownOnce_ = true;
}

void TZnForm3::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever dialog is still up.
    QCoreApplication::exit(0);
}

void TZnForm3::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->position().toPoint());
}

void TZnForm3::mouseMoveEvent(QMouseEvent* event) {
    FormMouseMove(event->position().toPoint());
}

void TZnForm3::mouseReleaseEvent(QMouseEvent*) {
    FormMouseUp();
}

void TZnForm3::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
    // The key goes on to QWidget after the view has seen it.
    QWidget::keyPressEvent(event);
}

void TZnForm3::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The form's skin is drawn first and the keyboard picture over it; the child controls paint
    // after this.
    skin_.draw(painter, QStringLiteral("form"), rect(), window::SkinState::Normal);
    KeyboardPicture::paint(painter);
    // The children paint and the frame goes to the screen before the event loop comes back.
    if (!paintedOnce_) {
        // A zero-delay timer runs only after control returns to the event loop, so the line is
        // logged after this paint is finished.
        QTimer::singleShot(0, this, [] { platform::DebugLog::write("main window painted"); });
    }
    paintedOnce_ = true;
}

}  // namespace stormcrest
