#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "ReadyWindowFixture.h"
#include "core/FunctionCode.h"
#include "core/Messages.h"
#include "core/TransferPhase.h"
#include "platform/posix/FileRegistry.h"
#include "platform/qt/WindowMessage.h"
#include "stormcrest/QuitQuestion.h"
#include "stormcrest/TForm5Warning2.h"
#include "stormcrest/TForm6Loading.h"

using namespace stormcrest;

namespace {

// How the program is asked to end.
enum class Way { Close, NoticeOk, QuitSwitch, SessionEnd };
// What the program is like when it is asked; the keyboard may also leave once an upload began.
enum class Before { Ready, KeyboardGone, SharedFolderGone, KeyboardLeavesDuringUpload };
using Answer = QuitQuestion::Answer;

struct QuitCase {
    const char* name;
    Way way;
    bool changes;
    Before before;
    // Given if the question comes; Stay where it must not come.
    Answer answer;
    bool asked;
    // Writes reach the keyboard; the upload gets to its end, where the store file is saved.
    bool writes;
    bool uploadEnds;
    bool ends;
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.name;
}

// The program ready against the keyboard in process, possibly with an edit not uploaded, the
// keyboard gone or the shared folder lost; every quit question is answered with the case's
// answer, and any other dialog that blocks is closed.
class Quit : public ReadyWindowFixture, public testing::WithParamInterface<QuitCase> {
  protected:
    void SetUp() override {
        const QuitCase& c = GetParam();
        startReady();
        if (HasFatalFailure()) return;
        if (c.changes) session().chooseFunction({0, 2}, static_cast<int>(core::FunctionCode::Copy));
        if (c.before == Before::KeyboardGone) {
            ASSERT_TRUE(keyboard.tell({"unplug"}));
            ASSERT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
        }
        if (c.before == Before::SharedFolderGone) {
            // Opened to others, the folder is no longer trusted with the store.
            std::filesystem::permissions(documents(), std::filesystem::perms::all);
        }
        std::filesystem::remove(storeFile());
        reportsBefore = keyboard.featureReports().size();
    }

    void ask(Way way) {
        switch (way) {
            case Way::Close:
                window().close();
                break;
            case Way::NoticeOk:
                program->Form5Warning2->bsSkinButtonOK->click();
                break;
            case Way::QuitSwitch: {
                // What a later start with /q has the single-instance channel hand the window.
                platform::WindowMessage quit(messages::QuitMessage, 0, 0);
                QCoreApplication::sendEvent(&window(), &quit);
                break;
            }
            case Way::SessionEnd: {
                // The session manager's end of the session.
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                break;
            }
        }
    }

    // Asks in the program's own event loop; true when the program ends.
    bool endsWhenAsked(Way way) {
        QTimer answerer;
        answerer.setInterval(0);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            answerModalDialog();
            leaveDuringUpload();
        });
        answerer.start();
        bool ended = false;
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            QEventLoop probe;
            QTimer::singleShot(0, &probe, [&] {
                ask(way);
                // An end asked for ends every loop that runs, this one too.
                ended = !probe.isRunning();
                probe.exit();
            });
            probe.exec();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
        return ended;
    }

    void answerModalDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == program->QuitQuestion1) {
            asked = true;
            const Answer answer = GetParam().answer;
            (answer == Answer::Upload ? program->QuitQuestion1->bsSkinButtonUpload
             : answer == Answer::Quit ? program->QuitQuestion1->bsSkinButtonQuit
                                      : program->QuitQuestion1->bsSkinButtonStay)
                ->click();
            return;
        }
        // The upload's progress is left to close itself.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog != program->Form6Loading)
            dialog->reject();
    }

    void leaveDuringUpload() {
        if (GetParam().before != Before::KeyboardLeavesDuringUpload || left_) return;
        // Some way into the key area.
        if (transfer().phase() != core::TransferPhase::WritingKeys) return;
        if (keyboard.featureReports().size() < reportsBefore + KeyWritesBeforeLeaving) return;
        left_ = keyboard.tell({"unplug"});
    }

    static constexpr std::size_t KeyWritesBeforeLeaving = 20;
    bool asked = false;
    std::size_t reportsBefore = 0;

  private:
    bool left_ = false;
};

}  // namespace

TEST_P(Quit, ChangesNotUploadedAreAskedAboutOnlyWhenTheUserQuits) {
    const QuitCase& c = GetParam();
    const bool noticeBefore = program->Form5Warning2->isVisible();

    const bool ended = endsWhenAsked(c.way);

    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(ended, c.ends);
    // An upload runs to its end, the store file saved there, before the program ends.
    EXPECT_EQ(keyboard.featureReports().size() > reportsBefore, c.writes);
    EXPECT_EQ(std::filesystem::exists(storeFile()), c.uploadEnds);
    EXPECT_EQ(transfer().phase(), core::TransferPhase::Idle);
    if (!c.ends) {
        EXPECT_TRUE(window().isVisible());
    }
    if (!c.ends && !c.writes) {
        // Staying, with nothing sent, leaves everything as it was.
        EXPECT_EQ(program->Form5Warning2->isVisible(), noticeBefore);
        EXPECT_EQ(session().modified(), c.changes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Quit,
    testing::Values(
        // The window's close.
        QuitCase{"closeUnchanged", Way::Close, false, Before::Ready, Answer::Stay, false, false,
                 false, true},
        QuitCase{"closeQuit", Way::Close, true, Before::Ready, Answer::Quit, true, false, false,
                 true},
        QuitCase{"closeStay", Way::Close, true, Before::Ready, Answer::Stay, true, false, false,
                 false},
        QuitCase{"closeUpload", Way::Close, true, Before::Ready, Answer::Upload, true, true, true,
                 true},
        QuitCase{"closeUploadRefused", Way::Close, true, Before::SharedFolderGone, Answer::Upload,
                 true, false, false, false},
        // The keyboard leaves while the upload runs: it stops there, and the program stays.
        QuitCase{"closeUploadKeyboardLeaves", Way::Close, true, Before::KeyboardLeavesDuringUpload,
                 Answer::Upload, true, true, false, false},
        QuitCase{"closeUploadWithoutKeyboard", Way::Close, true, Before::KeyboardGone,
                 Answer::Upload, true, false, false, false},
        // The plug-in notice's OK, shown while the keyboard is gone.
        QuitCase{"noticeOkUnchanged", Way::NoticeOk, false, Before::KeyboardGone, Answer::Stay,
                 false, false, false, true},
        QuitCase{"noticeOkQuit", Way::NoticeOk, true, Before::KeyboardGone, Answer::Quit, true,
                 false, false, true},
        QuitCase{"noticeOkStay", Way::NoticeOk, true, Before::KeyboardGone, Answer::Stay, true,
                 false, false, false},
        QuitCase{"noticeOkUpload", Way::NoticeOk, true, Before::KeyboardGone, Answer::Upload, true,
                 false, false, false},
        // A later start's /q and the end of the desktop session never ask.
        QuitCase{"quitSwitchUnchanged", Way::QuitSwitch, false, Before::Ready, Answer::Stay, false,
                 false, false, true},
        QuitCase{"quitSwitchChanged", Way::QuitSwitch, true, Before::Ready, Answer::Stay, false,
                 false, false, true},
        QuitCase{"sessionEndUnchanged", Way::SessionEnd, false, Before::Ready, Answer::Stay, false,
                 false, false, true},
        QuitCase{"sessionEndChanged", Way::SessionEnd, true, Before::Ready, Answer::Stay, false,
                 false, false, true}),
    [](const testing::TestParamInfo<QuitCase>& param) { return std::string(param.param.name); });
