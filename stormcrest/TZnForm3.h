#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

#include "core/Transfer.h"
#include "core/TransferView.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/skin/SkinButton.h"
#include "stormcrest/skin/SkinData.h"
#include "stormcrest/skin/SkinPanel.h"
#include "suite/TimerDriver.h"

namespace platform {
class SessionWatch;
}

namespace stormcrest {

// The main window: the keyboard's programmable keys of the current profile, the transfer
// buttons, and the client window of the device libraries and of the session watch.
class TZnForm3 : public QWidget, public core::TransferView {
  public:
    static constexpr int ProfileButtons = 5;
    static constexpr int KeyButtons = 14;
    static constexpr int MenuItems = 17;

    explicit TZnForm3(ProgramState& state);
    ~TZnForm3() override;

    // The transfer exists once the window does; everything that needs it waits for this.
    void connectTransfer(suite::TimerDriver& timers) { timers_ = &timers; }
    void FormCreate();

    void bsSkinButtonSetDataClick();
    void bsSkinButtonResetClick();
    void bsSkinButtonGetEEDataClick();
    void bsSkinButtonSaveClick();
    void bsSkinButtonLoadClick();
    // Any mouse button: the reminder to upload unsaved changes; the left one switches profile.
    void bsSkinButtonProfile1MouseDown(skin::SkinButton* sender, Qt::MouseButton button);
    void bsSkinButtonProfile1Click() {}
    void RefreshView();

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
    void stopStopwatch() override { Timer1.stop(); }
    void startInputWatch() override;

    std::array<skin::SkinButton*, ProfileButtons> bsSkinButtonProfile{};
    std::array<skin::SkinButton*, KeyButtons> bsSkinButtonHotkey{};
    std::array<skin::SkinPanel*, KeyButtons> bsSkinPanel{};
    std::array<QLabel*, KeyButtons> TntLabel{};
    skin::SkinButton* bsSkinButtonSave = nullptr;
    skin::SkinButton* bsSkinButtonLoad = nullptr;
    skin::SkinButton* bsSkinButtonSetData = nullptr;
    skin::SkinButton* bsSkinButtonReset = nullptr;
    // Never shown: reads the whole keyboard back.
    skin::SkinButton* bsSkinButtonGetEEData = nullptr;
    skin::SkinButton* bsSkinButtonRegist = nullptr;
    skin::SkinButton* bsSkinButtonInfo = nullptr;
    skin::SkinButton* LightOptionBtn = nullptr;
    QLabel* TntLabelVer = nullptr;
    QLabel* TntLabelUrl = nullptr;
    QLabel* Imagekbmark = nullptr;
    QLabel* ImgLFanLine = nullptr;
    QMenu* TntPopupMenu1 = nullptr;
    std::array<QAction*, MenuItems> pmenu{};
    QFileDialog* TntOpenDialog1 = nullptr;
    QFileDialog* TntSaveDialog1 = nullptr;
    QListWidget* ListBox = nullptr;
    QTimer Timer1;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildProfileButtons();
    void buildKeyButtons();
    void buildKeyPanels();
    void buildActionButtons();
    void buildLabels();
    void buildMenuAndDialogs();
    skin::SkinButton* actionButton(const char* name, const char* element, const QString& hint,
                                   QRect geometry);
    void applyLanguage();
    void replaceTexts();
    void showVersion();
    // The transfer with its time brought up to date, ready for an event.
    core::Transfer& transfer() { return timers_->upToDate(); }
    bool confirmReset();
    QWidget* formNamed(std::string_view name) const;
    void showForm(std::string_view name);
    void closeForm(std::string_view name);
    // The profile an operation works on; none chosen yet becomes the first and the view follows.
    void takeProfile();
    void remindToUpload();
    void uploadAndWait();
    void selectProfileButton(int number);

    ProgramState& state_;
    skin::SkinData skin_;
    suite::TimerDriver* timers_ = nullptr;
    platform::SessionWatch* sessionWatch_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace stormcrest
