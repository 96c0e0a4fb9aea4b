/*
 * Sends mouse events straight to one control with QApplication::sendEvent, so each is handled
 * before the call returns. Positions default to (2, 2), just inside the control's corner, and the
 * global position is mapped from the control.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// The mouse as the platform would deliver it to one control, at a point inside it.
namespace mouse {

inline void send(QWidget* control, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // The buttons held after the event: the given one on a press, a double-click or a move with a
    // button, and none on a release or a plain move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ||
                                          type == QEvent::MouseButtonDblClick ||
                                          (type == QEvent::MouseMove && button != Qt::NoButton)
                                      ? Qt::MouseButtons(button)
                                      : Qt::NoButton;
    // A move changes no button; a press, release or double-click names the one it changes.
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), control->mapToGlobal(QPointF(at)), changed, held,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

inline void move(QWidget* control, QPoint at = {2, 2}, Qt::MouseButton held = Qt::NoButton) {
    send(control, QEvent::MouseMove, held, at);
}

inline void press(QWidget* control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {2, 2}) {
    send(control, QEvent::MouseButtonPress, button, at);
}

inline void release(QWidget* control, Qt::MouseButton button = Qt::LeftButton, QPoint at = {2, 2}) {
    send(control, QEvent::MouseButtonRelease, button, at);
}

inline void click(QWidget* control, QPoint at = {2, 2}) {
    press(control, Qt::LeftButton, at);
    release(control, Qt::LeftButton, at);
}

inline void doubleClick(QWidget* control, QPoint at = {2, 2}) {
    click(control, at);
    // Follows the order in which Qt delivers a double click: press, release, double-click,
    // release.
    send(control, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    release(control, Qt::LeftButton, at);
}

}  // namespace mouse
