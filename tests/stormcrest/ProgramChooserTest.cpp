/*
 * Tests a program-picking file dialog against a temporary folder with two executable scripts, a
 * text file without the execute bit, and a subfolder holding one more script. The fixture builds
 * that folder for each test and finds the dialog's list, name edit and Open button by object name.
 * One test moves the filter combo down and back up with key presses, and after each step waits for
 * the list to match that filter's names. The parameterised test types a path into the name edit
 * from inside choose() and takes it by Open or Return. It then checks the returned path and that
 * the completer popup is hidden.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "EventLoopWait.h"
#include "TempFolder.h"
#include "stormcrest/ProgramChooser.h"

using stormcrest::ProgramChooser;

namespace {

namespace fs = std::filesystem;

void typeInto(QWidget* control, const QString& text) {
    for (const QChar character : text) {
        // Each character is sent as a key press with key code 0 and only its text set, so the
        // widget inserts the text; no release follows.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(control, &key);
    }
}

void pressKey(QWidget* control, Qt::Key which) {
    // A press and a release are both sent, so widgets that react on either one see a whole
    // keystroke.
    QKeyEvent down(QEvent::KeyPress, which, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    QKeyEvent up(QEvent::KeyRelease, which, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
}

void writeProgram(const fs::path& file) {
    testsupport::TempFolder::writeBytes(file, "#!/bin/sh\n");
    // owner_all sets the owner's read, write and execute bits. The execute bit is what keeps these
    // files listed under "Programs (*)".
    fs::permissions(file, fs::perms::owner_all);
}

// A folder of programs: two that run, a text file that does not, and a subfolder with one more.
class ProgramChooserTest : public testing::Test {
  protected:
    ProgramChooserTest() {
        writeProgram(folder() / "game");
        writeProgram(folder() / "game2");
        testsupport::TempFolder::writeBytes(folder() / "notes.txt", "notes\n");
        // Only read and write: without the execute bit this file is expected under "All files (*)"
        // but not under "Programs (*)".
        fs::permissions(folder() / "notes.txt", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directory(folder() / "tools");
        writeProgram(folder() / "tools" / "run");
    }

    fs::path folder() const { return temp.path(); }
    QString path(const fs::path& file) const { return QString::fromStdString(file.string()); }

    // What the list shows of the folder it is in.
    QStringList listed() const {
        // Only rows under the view's root index are read, which is the folder shown rather than
        // the whole model. They are sorted so the expectations do not depend on model order. A
        // missing view or model gives an empty list, which the waits treat as not shown yet.
        const auto* view = chooser.findChild<QListView*>(QStringLiteral("listView"));
        if (view == nullptr || view->model() == nullptr) return {};
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names << view->model()->index(row, 0, root).data().toString();
        names.sort();
        return names;
    }
    QLineEdit* nameEdit() const {
        return chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }
    QPushButton* openButton() const {
        const auto* box = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box != nullptr ? box->button(QDialogButtonBox::Open) : nullptr;
    }

    testsupport::TempFolder temp;
    // Declared after temp, so the chooser is destroyed before the folder it shows is removed.
    ProgramChooser chooser{nullptr};
};

}  // namespace

TEST_F(ProgramChooserTest, ListsTheFoldersProgramsAtOnceAndEverythingOnRequest) {
    chooser.setDirectory(path(folder()));
    chooser.show();
    struct Shown {
        QString filter;
        QStringList names;
    };
    // The user moves down the list of filters and back up again.
    const Shown steps[] = {{"Programs (*)", {"game", "game2", "tools"}},
                           {"All files (*)", {"game", "game2", "notes.txt", "tools"}},
                           {"Programs (*)", {"game", "game2", "tools"}}};
    auto* filters = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(filters, nullptr);
    // Step 0 checks the filter the dialog opens with, step 1 presses Down once and step 2 presses
    // Up once. Each step waits up to 5 seconds for the list to match and prints what is listed on
    // failure.
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE(step);
        if (step == 1) pressKey(filters, Qt::Key_Down);
        if (step == 2) pressKey(filters, Qt::Key_Up);
        EXPECT_EQ(chooser.selectedNameFilter(), steps[step].filter);
        EXPECT_TRUE(testsupport::waitUntil([&] { return listed() == steps[step].names; },
                                           std::chrono::seconds(5)))
            << listed().join(", ").toStdString();
    }
    // Closes the dialog that show() opened, so the test ends with it hidden.
    chooser.reject();
}

namespace {

enum class Taken { ByOpen, ByReturn };

struct TypedCase {
    const char* name;
    fs::path typed;  // under the folder
    Taken taken;
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedPath : public ProgramChooserTest, public testing::WithParamInterface<TypedCase> {};

}  // namespace

TEST_P(TypedPath, IsTakenAndLeavesNoCompletionOnScreen) {
    const TypedCase& c = GetParam();
    const QString typed = path(folder() / c.typed);
    bool openEnabled = false;
    // choose() runs until the dialog ends, so the user's actions are queued with a zero-delay
    // timer and run inside its loop. The chooser owns the timer, so the callback is dropped if the
    // chooser goes first.
    QTimer::singleShot(0, &chooser, [&] {
        // The user types once the folder shows.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !listed().isEmpty(); }));
        nameEdit()->setFocus();
        typeInto(nameEdit(), typed);
        // Read after typing but before taking the path, because taking it ends the dialog.
        openEnabled = openButton() != nullptr && openButton()->isEnabled();
        if (c.taken == Taken::ByOpen && openButton() != nullptr) openButton()->click();
        if (c.taken == Taken::ByReturn) pressKey(nameEdit(), Qt::Key_Return);
        // Not taken: the chooser must not stay open.
        if (chooser.isVisible()) chooser.reject();
    });

    // The expected result is the full path typed, for example the folder joined with "tools/run",
    // not only the name.
    const QString chosen = chooser.choose(path(folder()));

    EXPECT_TRUE(openEnabled);
    EXPECT_EQ(chosen, typed);
    const QCompleter* completer = nameEdit()->completer();
    ASSERT_NE(completer, nullptr);
    // The completer must be hidden once the dialog has closed, even when "game" also matched
    // "game2".
    EXPECT_FALSE(completer->popup()->isVisible());
}

// The name generator turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Ways, TypedPath,
    testing::Values(
        // "game" also completes to "game2": the completion list is up when it is taken.
        TypedCase{"programByOpen", "game", Taken::ByOpen},
        TypedCase{"programByReturn", "game", Taken::ByReturn},
        TypedCase{"inSubfolderByOpen", fs::path("tools") / "run", Taken::ByOpen},
        TypedCase{"inSubfolderByReturn", fs::path("tools") / "run", Taken::ByReturn}),
    [](const testing::TestParamInfo<TypedCase>& param) { return param.param.name; });
