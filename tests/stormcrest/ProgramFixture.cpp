/*
 * Sets up a throwaway installation for each test. Environment variables point the user and machine
 * hives and the data and state folders into the temp folder, and the language file and a help page
 * are copied into an app folder. The machine hive then records the app path and the shared
 * documents folder. start builds the program and shows its main window. stop, also run by the
 * destructor, re-initialises the device libraries against the parking object before destroying a
 * program that went through the devices. settle and answerFileDialog let tests drive the event
 * loop and modal file dialogs.
 */
#include "ProgramFixture.h"

#include <fstream>

#include "EventLoopWait.h"
#include "core/Messages.h"
#include "hidlink/Hidlink.h"
#include "platform/posix/FileRegistry.h"
#include "rawtap/Rawtap.h"
#include "suite/ApFlag.h"

ProgramFixture::ProgramFixture() {
    environment.set("STORMCREST_USER_HIVE", (temp / "user").string());
    environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
    // The per-user documents folder, used when the machine hive names none.
    environment.set("XDG_DATA_HOME", (temp / "data").string());
    // Earlier versions of the store file stay in the test's folder.
    environment.set("XDG_STATE_HOME", (temp / "state").string());
    std::filesystem::create_directories(temp / "app");
    temp.makePrivateFolders(documents());
    std::filesystem::copy_file(ENGLISH_LANGUAGE_FILE, temp / "app" / "UILANG.lng");
    std::filesystem::create_directories(temp / "app" / "help");
    std::filesystem::copy_file(HELP_PAGE, temp / "app" / "help" / "UserInterfaceSetupGuide.html");
    using platform::FileRegistry;
    using platform::Hive;
    // The app path is stored with a trailing "/", so names can be appended to it directly.
    const std::u16string app = (temp / "app").u16string() + u"/";
    FileRegistry::writeString(Hive::Machine, u"SOFTWARE\\Stormcrest", u"AppPath", app,
                              platform::CreateKey::Yes);
    FileRegistry::writeString(
        Hive::Machine, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
        u"Common Documents", documents().u16string(), platform::CreateKey::Yes);
}

ProgramFixture::~ProgramFixture() {
    stop();
}

void ProgramFixture::setApFlag(std::uint32_t value) const {
    suite::ApFlag::writeCreatingKey(value);
}

std::uint32_t ProgramFixture::apFlag() const {
    return suite::ApFlag::read();
}

stormcrest::StormcrestProgram& ProgramFixture::start(client::Keyboard* handed) {
    // Sticky: once any start went through the devices, a later start with a handed keyboard still
    // leaves this true, so stop parks the client.
    throughDevices_ = throughDevices_ || handed == nullptr;
    program =
        std::make_unique<stormcrest::StormcrestProgram>(suite::TimerDriver::Pace::Fast, handed);
    program->ZnForm3->show();
    return *program;
}

void ProgramFixture::stop() {
    if (!program) return;
    if (throughDevices_) {
        // Done before program.reset(), so the libraries are re-pointed at parking while the
        // program's window still exists.
        InitDriver(&parking, messages::HidlinkClientMessage, 0, 0, 0xFF00, 0xFF00);
        InitDLL(&parking);
    }
    program.reset();
    // Runs events queued during teardown, so they do not reach the next step of the test.
    QCoreApplication::processEvents();
}

bool ProgramFixture::settle(const std::function<bool()>& condition, int limitMs) {
    return testsupport::waitUntil(condition, std::chrono::milliseconds(limitMs));
}

bool ProgramFixture::settleReady(int limitMs) const {
    // Ready means the keyboard is reported present and the transfer has no next tick pending.
    return settle([&] { return transfer().keyboardPresent() && !transfer().nextTick(); }, limitMs);
}

void ProgramFixture::answerFileDialog(QFileDialog* dialog, const std::filesystem::path& file) {
    // A zero-delay timer so the answer runs once the dialog's own loop has started. The dialog is
    // the context, so the callback is dropped if the dialog is destroyed first. An empty path
    // cancels the dialog.
    QTimer::singleShot(0, dialog, [dialog, file] {
        if (file.empty()) return dialog->reject();
        dialog->selectFile(QString::fromStdString(file.string()));
        static_cast<QDialog*>(dialog)->accept();
    });
}
