#pragma once

#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class QWidget;

namespace window::test {

// The mouse and keyboard as the platform would deliver them to one control.
void press(QWidget& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void moveTo(QWidget& control, QPoint at, Qt::MouseButtons held = Qt::LeftButton);
void release(QWidget& control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget& control, QPoint at);
void hover(QWidget& control, QPoint at);
void leave(QWidget& control);
void type(QWidget& control, const QString& text);
void pressKey(QWidget& control, Qt::Key key);
// Delivers what is queued, a round at a time, until the condition holds; false when it still does
// not once nothing more is queued.
bool afterEvents(const std::function<bool()>& condition);

}  // namespace window::test
