/*
 * The default quit ends the event loop with exit code 0.
 */
#include "client/KeyboardEvents.h"

#include <QCoreApplication>

namespace client {

void KeyboardEvents::quit() {
    QCoreApplication::exit(0);
}

}  // namespace client
