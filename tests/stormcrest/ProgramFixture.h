#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "InProcessKeyboard.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/posix/FileRegistry.h"
#include "stormcrest/StormcrestProgram.h"
#include "stormcrest/TZnForm3.h"
#include "suite/ConfigurationFiles.h"

// A machine with the program installed: hives, language file and shared folder in a temporary
// folder. The program is built in this process, its transfers as fast as the keyboard answers.
// Once a program has gone through the devices, the libraries' client moves to a parked window
// before the program goes, as nothing may be posted to a window that is gone.
class ProgramFixture : public testing::Test {
  protected:
    ProgramFixture();
    ~ProgramFixture() override;

    void setApFlag(std::uint32_t value) const;
    std::uint32_t apFlag() const;
    std::filesystem::path documents() const { return temp / "docs"; }
    std::filesystem::path storeFile() const { return documents() / "ZentorVyrel" / "KFile.ZN3"; }

    // Through the devices (Hidlink and Rawtap) unless handed a keyboard, such as `keyboard`.
    stormcrest::StormcrestProgram& start(client::Keyboard* handed = nullptr);
    void stop();
    stormcrest::TZnForm3& window() { return *program->ZnForm3; }
    const stormcrest::core::Transfer& transfer() const { return program->transfer(); }
    // Runs the event loop until the condition holds, looking after every pass so that a state
    // the program only passes through is seen; false after the limit.
    static bool settle(const std::function<bool()>& condition, int limitMs = 5000);
    // Runs the event loop until the keyboard is there and the transfer has nothing left to do.
    bool settleReady(int limitMs = 10000) const;
    // Answers the next file dialog with a file, or cancels it when the path is empty.
    static void answerFileDialog(QFileDialog* dialog, const std::filesystem::path& file);

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    // The emulated keyboard in this process; it outlives every program handed it.
    testsupport::InProcessKeyboard keyboard;
    std::unique_ptr<stormcrest::StormcrestProgram> program;
    QObject parking;

  private:
    bool throughDevices_ = false;
};
