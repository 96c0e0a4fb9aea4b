/*
 * Checks exporting and importing one profile through the main window's SAVE and LOAD handlers,
 * with each file dialog answered in advance by answerFileDialog. The fixture starts the program
 * without a keyboard and puts known content in profile 0: a function and name in slot 3 and a
 * value in binding 1. It then forgets the current profile, so each test starts with no profile
 * chosen. Two tests also check which folder the dialogs open in and which names the LOAD filter
 * lists.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include "ProgramFixture.h"
#include "core/ConfigurationFile.h"
#include "stormcrest/TForm5Warning2.h"

using namespace stormcrest;

class ProfileFiles : public ProgramFixture {
  protected:
    ProfileFiles() {
        start();
        // Without a keyboard the absence clears the keys first.
        EXPECT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
        auto& model = program->state().model;
        auto& session = program->state().session;
        // Known content in profile 0, which the export must carry and an import must bring back.
        model.slot({0, 3}).functionCode = 4;
        model.slot({0, 3}).name.assign(u"Paste it");
        model.bindings[1] = 30;
        // Leaves no profile chosen, so SAVE has to pick one itself.
        session.forgetProfile();
    }
    std::filesystem::path exported() const { return temp / "first.ZN3"; }
};

TEST_F(ProfileFiles, CancelledExportWritesNothing) {
    answerFileDialog(window().TntSaveDialog1(), {});
    window().bsSkinButtonSaveClick();
    EXPECT_FALSE(std::filesystem::exists(exported()));
    // No profile chosen yet: the first one becomes current.
    EXPECT_EQ(program->state().session.currentProfile(), 0);
}

TEST_F(ProfileFiles, ExportWithoutChosenProfileWritesTheFirst) {
    answerFileDialog(window().TntSaveDialog1(), exported());
    window().bsSkinButtonSaveClick();
    ASSERT_TRUE(std::filesystem::exists(exported()));
    // The export has a fixed size; the wrong-header test below writes a file of the same size.
    EXPECT_EQ(std::filesystem::file_size(exported()), 23620U);
    core::KeyboardModel imported;
    // Imported into profile 4, slot 3 keeps its number and binding 1 moves to 17. Together with
    // binding 13 for profile 3 below, this gives four bindings per profile: 1 + 4 × 4 = 17.
    ASSERT_EQ(suite::ConfigurationFiles::importProfile(imported, 4, exported()),
              suite::ConfigurationFiles::Outcome::Done);
    EXPECT_EQ(imported.slot({4, 3}).functionCode, 4);
    EXPECT_EQ(imported.slot({4, 3}).name.view(), u"Paste it");
    EXPECT_EQ(imported.bindings[17], 30);
}

TEST_F(ProfileFiles, ImportFillsTheCurrentProfileAndMarksItModified) {
    answerFileDialog(window().TntSaveDialog1(), exported());
    window().bsSkinButtonSaveClick();
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(3);
    // Clears the modified mark, so only the import can set it.
    session.changesDealtWith();

    answerFileDialog(window().TntOpenDialog1(), exported());
    window().bsSkinButtonLoadClick();

    EXPECT_TRUE(session.modified());
    EXPECT_EQ(model.slot({3, 3}).functionCode, 4);
    EXPECT_EQ(model.bindings[13], 30);
    // The panel labels are refreshed from the imported slot.
    EXPECT_EQ(window().TntLabel[3]->text(), "PASTE");
}

TEST_F(ProfileFiles, CancelledImportReadsNothingButRefreshes) {
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(2);
    // Changed in the model only; the label below shows it only if LOAD refreshes the panels even
    // when cancelled.
    model.slot({2, 1}).functionCode = 13;
    answerFileDialog(window().TntOpenDialog1(), {});
    window().bsSkinButtonLoadClick();
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(model.slot({2, 3}).functionCode, 0);
    EXPECT_EQ(window().TntLabel[1]->text(), "UP");
}

TEST_F(ProfileFiles, FileWithWrongHeaderIsNotReadAndLeavesModifiedAsItWas) {
    const auto bad = temp / "bad.ZN3";
    // Has the right size but no valid header, so only the header check can reject it.
    testsupport::TempFolder::writeBytes(bad, std::string(23620, 'x'));
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(0);
    session.changesDealtWith();
    answerFileDialog(window().TntOpenDialog1(), bad);
    window().bsSkinButtonLoadClick();
    EXPECT_FALSE(session.modified());
    // Profile 0 keeps what the fixture gave it.
    EXPECT_EQ(model.slot({0, 3}).functionCode, 4);
}

namespace {

// Whether the dialog's filter shows a file of this name, as the non-native dialog matches it.
bool listed(const QFileDialog* dialog, const QString& name) {
    // The patterns between the filter's parentheses, as the dialog reads them.
    const QString filter = dialog->nameFilters().constFirst();
    // Takes the text between the first '(' and the first ')' and splits it on spaces. Each part is
    // a wildcard, matched against the whole name.
    const qsizetype open = filter.indexOf(QLatin1Char('('));
    const QString patterns = filter.mid(open + 1, filter.indexOf(QLatin1Char(')')) - open - 1);
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        if (wildcard.match(name).hasMatch()) return true;
    }
    return false;
}

}  // namespace

TEST_F(ProfileFiles, SavedWithoutSuffixLoadFindsItInTheFolderLastUsed) {
    const auto folder = temp / "profiles";
    std::filesystem::create_directories(folder);
    // Given without a suffix; the file is written as first.ZN3.
    answerFileDialog(window().TntSaveDialog1(), folder / "first");
    window().bsSkinButtonSaveClick();
    ASSERT_TRUE(std::filesystem::exists(folder / "first.ZN3"));

    // LOAD opens where SAVE wrote, and its filter shows the file, and lower-case ones too.
    QString openedIn;
    // Runs once the dialog's event loop starts, reads the folder the dialog opened in, and closes
    // it unanswered.
    QTimer::singleShot(0, window().TntOpenDialog1(), [&] {
        openedIn = window().TntOpenDialog1()->directory().absolutePath();
        window().TntOpenDialog1()->reject();
    });
    window().bsSkinButtonLoadClick();
    EXPECT_EQ(openedIn.toStdString(), folder.string());
    // Both cases of the suffix must be listed, and another suffix must not.
    for (const char* name : {"first.ZN3", "old.zn3"})
        EXPECT_TRUE(listed(window().TntOpenDialog1(), QString::fromLatin1(name))) << name;
    EXPECT_FALSE(listed(window().TntOpenDialog1(), QStringLiteral("first.ZN1")));
}

TEST_F(ProfileFiles, TheFirstDialogOpensInTheDocumentsFolderNeverTheWorkingOne) {
    QString openedIn;
    QTimer::singleShot(0, window().TntSaveDialog1(), [&] {
        openedIn = window().TntSaveDialog1()->directory().absolutePath();
        window().TntSaveDialog1()->reject();
    });
    window().bsSkinButtonSaveClick();
    // The user's documents folder, or the home folder where there is none.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(openedIn, QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_NE(openedIn, QDir::currentPath());
}
