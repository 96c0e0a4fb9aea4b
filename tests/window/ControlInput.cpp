/*
 * Synthesises mouse and keyboard input for one widget by building Qt events and delivering them
 * with QCoreApplication::sendEvent, so the widget has handled each one before the call returns.
 * The mouse helpers share sendMouse, which takes the global position from the widget's own
 * mapping. click is a press then a release at one point, and hover sends an enter event before a
 * buttonless move. afterEvents is the one helper that runs the event loop, for effects such as
 * queued repaints.
 */
#include "ControlInput.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace window::test {
namespace {

// held is the set of buttons down after the event: a press passes its own button, a release passes
// none.
void sendMouse(QWidget& control, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), control.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &event);
}

}  // namespace

void press(QWidget& control, QPoint at, Qt::MouseButton button) {
    sendMouse(control, QEvent::MouseButtonPress, at, button, button);
}

void moveTo(QWidget& control, QPoint at, Qt::MouseButtons held) {
    sendMouse(control, QEvent::MouseMove, at, Qt::NoButton, held);
}

void release(QWidget& control, QPoint at, Qt::MouseButton button) {
    sendMouse(control, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void click(QWidget& control, QPoint at) {
    press(control, at);
    release(control, at);
}

void hover(QWidget& control, QPoint at) {
    const QPointF local(at);
    QEnterEvent enter(local, local, control.mapToGlobal(local));
    QCoreApplication::sendEvent(&control, &enter);
    moveTo(control, at, Qt::NoButton);
}

void leave(QWidget& control) {
    QEvent leaving(QEvent::Leave);
    QCoreApplication::sendEvent(&control, &leaving);
}

// Each character goes as a key press with key code 0 and the character as its text, so widgets
// that read the event's text see it; no release is sent.
void type(QWidget& control, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&control, &key);
    }
}

// The condition is checked before each round, so one already true costs no event processing; after
// the last round it is checked once more.
bool afterEvents(const std::function<bool()>& condition) {
    // A paint asked for is delivered within a few rounds; more is never needed.
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        if (condition()) return true;
        QCoreApplication::processEvents();
    }
    return condition();
}

void pressKey(QWidget& control, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &up);
}

}  // namespace window::test
