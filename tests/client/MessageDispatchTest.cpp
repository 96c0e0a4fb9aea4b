#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>

#include "RecordingEvents.h"
#include "client/MessageDispatch.h"
#include "core/Messages.h"
#include "platform/qt/MessageWindow.h"
#include "platform/qt/WindowMessage.h"

namespace {

struct DispatchCase {
    const char* what;
    std::uint32_t number;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // The handler's call; empty: the message is dropped.
    std::vector<std::string> calls;
};

void PrintTo(const DispatchCase& c, std::ostream* out) {
    *out << c.what;
}

class MessageDispatchTable : public testing::TestWithParam<DispatchCase> {};

}  // namespace

TEST_P(MessageDispatchTable, EachNumberReachesItsHandlerWithItsParameters) {
    const DispatchCase& c = GetParam();
    RecordingEvents events;
    const platform::WindowMessage message(c.number, c.wParam, c.lParam);

    EXPECT_TRUE(client::MessageDispatch::dispatch(&message, events));
    EXPECT_EQ(events.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageDispatchTable,
    testing::Values(
        DispatchCase{"input", messages::HidInputMessage, 0x1000, 0x2000, {"input 4096 8192"}},
        DispatchCase{"present", messages::DevicePresentMessage, 7, 8, {"present"}},
        DispatchCase{"absent", messages::DeviceAbsentMessage, 7, 8, {"absent"}},
        DispatchCase{"connected",
                     messages::SessionChangeMessage,
                     messages::SessionConnected,
                     0,
                     {"session 1"}},
        DispatchCase{"disconnected",
                     messages::SessionChangeMessage,
                     messages::SessionDisconnected,
                     0,
                     {"session 2"}},
        // Any other change is the handler's to judge.
        DispatchCase{"otherChange", messages::SessionChangeMessage, 5, 0, {"session 5"}},
        DispatchCase{"quit", messages::QuitMessage, 0, 0, {"quit"}},
        // Hidlink's reader reports and the editor's keystrokes are not the client's.
        DispatchCase{"readerReport", messages::HidlinkClientMessage, 1, 2, {}},
        DispatchCase{"macroKey", messages::MacroKeyMessage, 1, 2, {}},
        DispatchCase{"unknown", 0xFFFF, 1, 2, {}}),
    [](const testing::TestParamInfo<DispatchCase>& param) { return param.param.what; });

TEST(MessageDispatch, LeavesOtherEventsToTheWindow) {
    RecordingEvents events;
    QEvent other(QEvent::Timer);

    EXPECT_FALSE(client::MessageDispatch::dispatch(&other, events));
    EXPECT_FALSE(client::MessageDispatch::dispatch(nullptr, events));
    EXPECT_TRUE(events.calls.empty());
}

namespace {

// A client window that hands its messages to the program's handlers, as a program's does.
class DispatchingWindow : public QObject {
  public:
    explicit DispatchingWindow(client::KeyboardEvents& events) : events_(events) {}
    bool event(QEvent* event) override {
        return client::MessageDispatch::dispatch(event, events_) || QObject::event(event);
    }

  private:
    client::KeyboardEvents& events_;
};

// Only the quit handler's own behaviour: the others are the program's.
class QuitOnlyEvents : public client::KeyboardEvents {
  public:
    void hidInput(std::uintptr_t, std::intptr_t) override {}
    void devicePresent() override {}
    void deviceAbsent() override {}
    void sessionChange(std::uintptr_t) override {}
};

}  // namespace

// A later start's "/q" posts the quit message: the loop ends at once, with 0.
TEST(MessageDispatch, QuitMessageEndsTheRunningLoop) {
    QuitOnlyEvents events;
    DispatchingWindow window(events);
    ASSERT_TRUE(platform::MessageWindow::post(&window, messages::QuitMessage, 0, 0));
    // Only when the quit message went unheard.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(std::chrono::seconds(10));

    EXPECT_EQ(QCoreApplication::exec(), 0);
}
