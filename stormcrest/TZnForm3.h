#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "client/KeyboardClient.h"
#include "client/KeyboardEvents.h"
#include "core/FunctionChoices.h"
#include "core/KeyboardGeometry.h"
#include "core/KeyboardView.h"
#include "core/Stopwatch.h"
#include "core/StopwatchClock.h"
#include "core/Transfer.h"
#include "core/TransferView.h"
#include "platform/qt/DesktopOpener.h"
#include "stormcrest/ControlNumbers.h"
#include "stormcrest/ProgramChooser.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/WindowDrag.h"
#include "suite/TimerDriver.h"
#include "window/NamedPicture.h"
#include "window/SkinButton.h"
#include "window/SkinData.h"
#include "window/SkinPanel.h"

namespace platform {
class SessionWatch;
}

namespace stormcrest {

class FileNotice;
class TForm2Macro;
class TForm3Warning1;
class TForm5Warning2;
class TForm6Loading;
class TLightOptionForm;

// The main window: the keyboard's programmable keys of the current profile, the transfer
// buttons, and the client window of the device libraries and of the session watch.
class TZnForm3 : public QWidget, public core::TransferView, public client::KeyboardEvents {
  public:
    static constexpr int ProfileButtons = 5;
    static constexpr int KeyButtons = 14;
    static constexpr int MenuItems = core::FunctionChoices::Count;
    static constexpr int StandardKeys = core::KeyboardGeometry::KeyCount;
    static constexpr int PlaceLabels = core::KeyboardGeometry::PlaceCount;
    // The program for a LAUNCH key; the empty text when the choice was cancelled.
    using ProgramChoice = std::function<QString()>;

    // The program's other windows this one opens, made after it.
    struct Dialogs {
        TForm2Macro* Form2Macro = nullptr;
        TForm3Warning1* Form3Warning1 = nullptr;
        TForm5Warning2* Form5Warning2 = nullptr;
        TForm6Loading* Form6Loading = nullptr;
        TLightOptionForm* LightOptionForm = nullptr;
        FileNotice* Notice = nullptr;
    };

    TZnForm3(ProgramState& state, client::Keyboard& keyboard);
    ~TZnForm3() override;

    // The transfer exists once the window does; everything that needs it waits for this.
    void connectTransfer(suite::TimerDriver& timers) { timers_ = &timers; }
    void FormCreate();
    void connectDialogs(const Dialogs& dialogs) { dialogs_ = dialogs; }

    void bsSkinButtonSetDataClick();
    void bsSkinButtonResetClick();
    void bsSkinButtonGetEEDataClick();
    void bsSkinButtonSaveClick();
    void bsSkinButtonLoadClick();
    // Any mouse button: the reminder to upload unsaved changes; the left one switches profile.
    void bsSkinButtonProfile1MouseDown(window::SkinButton* sender, Qt::MouseButton button);
    void bsSkinButtonProfile1Click() {}
    void RefreshView();

    // The keyboard view: the marker, the places of keys 1-10 and the pick of a standard key
    // for keys 11-14.
    void bsSkinButtonHotkey1MouseMove(const window::SkinButton* sender);
    void bsSkinButtonHotkey11MouseMove(const window::SkinButton* sender);
    void bsSkinButtonHotkey11Click(const window::SkinButton* sender);
    void Label1Click(const QLabel* sender);
    void Label11MouseMove();
    void NK1MouseMove(const QLabel* sender);
    void NK1DblClick();
    void marktimeTimer();
    // Escape ends a pick without binding.
    void FormKeyDown(int key);
    // Dragging the window by its background; a move also ends the highlight of a place click.
    void FormMouseDown(QPoint at);
    void FormMouseMove(QPoint at);
    void FormMouseUp();
    WindowDrag& windowDrag() { return drag_; }
    void bsSkinButtonRegistClick();
    void bsSkinButtonInfoClick();
    // The web address under the version opens as REGISTER's page does.
    void TntLabelUrlClick();
    void LightOptionBtnClick();
    // No skin button keeps the focus.
    void bsSkinButtonInfoMouseUp();

    // The key function menu.
    void bsSkinPanel1MouseDown(const window::SkinPanel* sender, Qt::MouseButton button);
    void SelectPMenuItemsClick(const QAction* item);
    void pmenu2DrawItem(QPainter& canvas, const QRect& rect, const QString& caption,
                        bool selected) const;
    QSize pmenu2MeasureItem(const QSize& size) const { return size; }
    void setProgramChoice(ProgramChoice choice) { programChoice_ = std::move(choice); }
    void setDesktopOpener(platform::DesktopOpener& opener) { desktopOpener_ = &opener; }
    const core::KeyboardView& keyboardView() const { return keyboardView_; }
    const core::Stopwatch& stopwatch() const { return stopwatch_; }
    // The stopwatch's monotonic time in milliseconds; the steady clock unless a test sets one.
    void setStopwatchTime(std::function<std::int64_t()> now) { stopwatchTime_ = std::move(now); }

    // The stopwatch.
    // START while the stopwatch runs changes nothing.
    void bsSkinButtonTimeStartClick();
    void bsSkinButtonTimePauseClick();
    void bsSkinButtonTimeRetryClick();
    void Timer1Timer();

    // Hidlink's and Rawtap's messages, and the platform's session change.
    void HandleHidInput(std::uintptr_t source, std::intptr_t bytes);
    void HandleDevicePresent();
    void HandleDeviceAbsent();
    void AppEvtMessage(std::uint32_t message, std::uintptr_t wParam);

    // core::TransferView
    void setLocked(bool locked) override { setEnabled(!locked); }
    void refresh() override { RefreshView(); }
    void clearKeyCaption(std::size_t slot) override;
    void showFanRunning(bool running) override;
    void showPlugInNotice() override;
    void closePlugInNotice() override;
    void stopStopwatch() override { bsSkinButtonTimePauseClick(); }
    void startInputWatch() override;
    void showUploadRefused(core::UploadRefusal why) override;

    std::array<window::SkinButton*, ProfileButtons> bsSkinButtonProfile{};
    std::array<window::SkinButton*, KeyButtons> bsSkinButtonHotkey{};
    std::array<window::SkinPanel*, KeyButtons> bsSkinPanel{};
    std::array<QLabel*, KeyButtons> TntLabel{};
    window::SkinButton* bsSkinButtonSave = nullptr;
    window::SkinButton* bsSkinButtonLoad = nullptr;
    window::SkinButton* bsSkinButtonSetData = nullptr;
    window::SkinButton* bsSkinButtonReset = nullptr;
    // Never shown: reads the whole keyboard back.
    window::SkinButton* bsSkinButtonGetEEData = nullptr;
    window::SkinButton* bsSkinButtonRegist = nullptr;
    window::SkinButton* bsSkinButtonInfo = nullptr;
    window::SkinButton* LightOptionBtn = nullptr;
    window::SkinButton* bsSkinButtonTimeStart = nullptr;
    window::SkinButton* bsSkinButtonTimePause = nullptr;
    window::SkinButton* bsSkinButtonTimeRetry = nullptr;
    QLabel* TntLabelVer = nullptr;
    QLabel* TntLabelUrl = nullptr;
    // Hot spots over the standard keys (NK1..NK104) and over the places of keys 1-10.
    std::array<QLabel*, StandardKeys> NK{};
    std::array<QLabel*, PlaceLabels> Label{};
    QLabel* Label11 = nullptr;
    window::NamedPicture* Imagekbmark = nullptr;
    // The stopwatch's HH:MM:SS.
    window::NamedPicture* Image4 = nullptr;
    window::NamedPicture* Image5 = nullptr;
    window::NamedPicture* Image6 = nullptr;
    window::NamedPicture* Image8 = nullptr;
    window::NamedPicture* Image9 = nullptr;
    window::NamedPicture* Image12 = nullptr;
    window::NamedPicture* Image10 = nullptr;
    window::NamedPicture* Image11 = nullptr;
    QLabel* ImgLFanLine = nullptr;
    QMenu* TntPopupMenu1 = nullptr;
    std::array<QAction*, MenuItems> pmenu{};
    // File dialogs are made at their first use: each costs start-up time and memory, and lists
    // its folder as soon as it exists.
    QFileDialog* TntOpenDialog1();
    QFileDialog* TntSaveDialog1();
    ProgramChooser* programChooser();
    QListWidget* ListBox = nullptr;
    QTimer Timer1;
    QTimer marktime;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // client::KeyboardEvents, each to its named handler.
    void hidInput(std::uintptr_t source, std::intptr_t bytes) override {
        HandleHidInput(source, bytes);
    }
    void devicePresent() override { HandleDevicePresent(); }
    void deviceAbsent() override { HandleDeviceAbsent(); }
    void sessionChange(std::uintptr_t change) override;

    void buildProfileButtons();
    void buildKeyButtons();
    void buildKeyPanels();
    void buildActionButtons();
    void buildLabels();
    void buildMenuAndDialogs();
    void buildHotSpots();
    void buildStopwatch();
    void connectHandlers();
    bool routeMouse(QObject* watched, const QEvent* event);
    // Shows the marker, the key buttons' highlights and the blinking as the view holds them.
    void showKeyboardView();
    void showStopwatch();
    void takeProfileForPanel();
    // True when the key took the macro.
    bool runMacroEditor(core::SlotAddress at);
    // A program whose path a LAUNCH key cannot hold whole: the user is told, the slot stays.
    void refuseProgram();
    // A LAUNCH key's panel names the program just chosen for it.
    void showChosenProgram(std::size_t slot, const QString& program);
    // Hands a file or address to the desktop's opener; a failure is told in a message and the
    // debug log.
    void openWithDesktop(const std::string& target);
    // Hand over only what the button is for; anything else is refused the same way, unopened.
    void openWebAddress(const std::string& address);
    void openHelpPage(const std::string& page);
    void refuseToOpen(const std::string& target, const char* why);
    window::SkinButton* actionButton(const char* name, const char* element, const QString& hint,
                                     QRect geometry);
    void applyLanguage();
    void replaceTexts();
    void showVersion();
    // The transfer with its time brought up to date, ready for an event.
    core::Transfer& transfer() { return timers_->upToDate(); }
    bool confirmReset();
    // The profile an operation works on; none chosen yet becomes the first and the view follows.
    void takeProfile();
    void remindToUpload();
    void uploadAndWait();
    void selectProfileButton(int number);

    QFileDialog* profileFileDialog(const char* name, QFileDialog::AcceptMode mode);
    // A profile file through SAVE's or LOAD's dialog, opened in the folder last used for profile
    // files (the documents folder at first); none when cancelled.
    std::optional<QString> chooseProfileFile(QFileDialog* dialog);

    QString profileFolder_;
    QFileDialog* openDialog_ = nullptr;
    QFileDialog* saveDialog_ = nullptr;
    ProgramChooser* programChooser_ = nullptr;
    ProgramState& state_;
    window::SkinData skin_;
    suite::TimerDriver* timers_ = nullptr;
    Dialogs dialogs_;
    ControlNumbers numbers_;
    client::KeyboardClient keyboard_;
    platform::SessionWatch* sessionWatch_ = nullptr;
    bool shownOnce_ = false;
    bool paintedOnce_ = false;
    core::KeyboardView keyboardView_;
    WindowDrag drag_{*this};
    core::Stopwatch stopwatch_;
    core::StopwatchClock stopwatchClock_;
    std::function<std::int64_t()> stopwatchTime_;
    ProgramChoice programChoice_;
    platform::DesktopOpener* desktopOpener_ = nullptr;
};

}  // namespace stormcrest
