#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "suite/ConfigurationFiles.h"
#include "platform/posix/FileRegistry.h"
#include "stormcrest/StormcrestProgram.h"
#include "stormcrest/TZnForm3.h"

// A machine with the program installed: hives, language file and shared folder in a temporary
// folder. The program is built in this process; the libraries' client moves to a parked window
// before it goes, as nothing may be posted to a window that is gone.
class ProgramFixture : public testing::Test {
  protected:
    ProgramFixture();
    ~ProgramFixture() override;

    void setApFlag(std::uint32_t value) const;
    std::uint32_t apFlag() const;
    std::filesystem::path documents() const { return temp / "docs"; }
    std::filesystem::path storeFile() const { return documents() / "ZentorVyrel" / "KFile.ZN3"; }

    stormcrest::StormcrestProgram& start();
    void stop();
    stormcrest::TZnForm3& window() { return *program->ZnForm3; }
    // Runs the event loop until the condition holds; false after the limit.
    static bool settle(const std::function<bool()>& condition, int limitMs = 5000);
    // Runs one timer's ticks by hand, as fast as the keyboard answers, until it stops.
    void runTimer(stormcrest::core::TimerId timer, int limitTicks = 20000);
    // Answers the next file dialog with a file, or cancels it when the path is empty.
    static void answerFileDialog(QFileDialog* dialog, const std::filesystem::path& file);

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    std::unique_ptr<stormcrest::StormcrestProgram> program;
    QObject parking;
};
