#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <utility>

#include "WaitUntil.h"

namespace testsupport {

// The pause of a thread with a Qt event loop: it sleeps in the loop until events come and handles
// them. A timer wakes it within 5 ms for conditions that no event of this thread announces.
inline void runEvents() {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(5);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs the event loop until the condition holds or the time is up; true when it held.
template <typename Condition>
bool waitUntil(Condition&& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return waitUntil(std::forward<Condition>(condition), timeout, runEvents);
}

}  // namespace testsupport
