// Records a macro of 20 keystrokes in the macro editor on a real X server and prints, per event,
// the time from the key event reaching the application to the event column having painted that
// event's row. The key events are made here, as the display server would hand them over (its
// keycode, the input layer's code + 8, and its time stamp), and sent to the editor; reading the
// X connection is not included. Two ways to the painted row:
//  - event loop: the row is painted as the program paints it, by the update the editor asks for,
//    and the span ends when the event loop pass that painted the column returns (the whole
//    window's pending paint and its flush to the server included);
//  - forced: the column is repainted at once (QWidget::repaint), the flush included.
// Medians: these machines are shared and noisy.
#include <signal.h>
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "DesktopSession.h"
#include "PrivateEmulatorFolder.h"
#include "stormcrest/ProgramState.h"
#include "stormcrest/TForm2Macro.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 15;
constexpr int Events = 20;
constexpr std::chrono::seconds Limit(5);

struct Key {
    quint32 keycode;
    int qtKey;
};
// Q W E R T Y U I O P on a PC keyboard under X11: ten presses and releases fill the macro.
constexpr Key Keys[] = {{24, Qt::Key_Q}, {25, Qt::Key_W}, {26, Qt::Key_E}, {27, Qt::Key_R},
                        {28, Qt::Key_T}, {29, Qt::Key_Y}, {30, Qt::Key_U}, {31, Qt::Key_I},
                        {32, Qt::Key_O}, {33, Qt::Key_P}};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

bool runUntil(const std::function<bool()>& condition) {
    const auto until = Clock::now() + Limit;
    while (!condition()) {
        if (Clock::now() > until) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

enum class PaintWay { EventLoop, Forced };

// The milliseconds of each of the 20 events of one recording; empty when a row failed to show.
std::vector<double> recordOnce(stormcrest::TForm2Macro& editor, const PaintCounter& counter,
                               PaintWay way) {
    editor.bsSkinButtonRecordClick();
    if (!runUntil([&] { return editor.Label3->rows().isEmpty() && counter.paints > 0; })) return {};
    // The first recording's paints settle before the first key.
    QCoreApplication::processEvents();
    std::vector<double> spans;
    ulong at = 1000;
    for (int n = 1; n <= Events; ++n) {
        const Key& key = Keys[(n - 1) / 2];
        const bool release = n % 2 == 0;
        QKeyEvent event(release ? QEvent::KeyRelease : QEvent::KeyPress, key.qtKey, Qt::NoModifier,
                        key.keycode, 0, 0);
        event.setTimestamp(at += 100);
        const int paintsBefore = counter.paints;
        const auto began = Clock::now();
        QApplication::sendEvent(&editor, &event);
        if (way == PaintWay::Forced) {
            editor.Label3->repaint();
        } else {
            while (counter.paints == paintsBefore && Clock::now() - began < Limit)
                QCoreApplication::processEvents();
        }
        const auto ended = Clock::now();
        // The last paint drew the newest rows, this event's last among them.
        const int expectedFirst = std::max(0, n - stormcrest::MacroColumn::VisibleRows);
        if (!editor.editor().recording() || editor.Label3->rows().size() != n ||
            editor.Label3->firstRow() != expectedFirst ||
            editor.Label3->paintedRows() != n - expectedFirst) {
            std::fprintf(stderr, "event %d: its row was not painted\n", n);
            return {};
        }
        spans.push_back(std::chrono::duration<double, std::milli>(ended - began).count());
    }
    editor.bsSkinButtonStopClick();
    QCoreApplication::processEvents();
    return spans;
}

bool measure(stormcrest::TForm2Macro& editor, const PaintCounter& counter, PaintWay way,
             const char* label) {
    std::vector<double> runMedians;
    std::vector<double> all;
    for (int run = 0; run < Runs; ++run) {
        const std::vector<double> spans = recordOnce(editor, counter, way);
        if (spans.empty()) return false;
        runMedians.push_back(median(spans));
        all.insert(all.end(), spans.begin(), spans.end());
    }
    std::printf(
        "%s: median per event %.3f ms; run medians %.3f..%.3f ms; single events "
        "%.3f..%.3f ms\n",
        label, median(runMedians), *std::min_element(runMedians.begin(), runMedians.end()),
        *std::max_element(runMedians.begin(), runMedians.end()),
        *std::min_element(all.begin(), all.end()), *std::max_element(all.begin(), all.end()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder folder("macro-keys");
    ::setenv("XDG_RUNTIME_DIR", folder.string().c_str(), 1);
    const bench::DesktopSession session(folder.path());
    QApplication application(argc, argv);
    stormcrest::ProgramState state;
    stormcrest::TForm2Macro editor(nullptr, state);
    PaintCounter counter;
    editor.Label3->installEventFilter(&counter);
    editor.show();
    if (!runUntil([&] {
            return editor.windowHandle() != nullptr && editor.windowHandle()->isExposed() &&
                   counter.paints > 0;
        })) {
        std::fprintf(stderr, "the editor was never shown\n");
        return 1;
    }
    std::printf("%s (%s); %d recordings of %d key events each, the median of each recording\n",
                session.description().c_str(), qPrintable(QApplication::platformName()), Runs,
                Events);
    const bool measured =
        measure(editor, counter, PaintWay::EventLoop,
                "key event to its row painted (event loop)") &&
        measure(editor, counter, PaintWay::Forced, "key event to its row painted (forced repaint)");
    editor.hide();
    return measured ? 0 : 1;
}
