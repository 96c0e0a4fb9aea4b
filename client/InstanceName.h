#pragma once

#include <QString>

#include "platform/qt/InstanceChannel.h"

namespace client {

// How a running program of the suite is found: the class and title of its window.
struct InstanceName {
    const char* windowClass;
    const char* title;

    // The channel to the instance of that name, and the one this program listens on under it.
    platform::InstanceChannel channel() const {
        return platform::InstanceChannel(QString::fromLatin1(windowClass),
                                         QString::fromLatin1(title));
    }
};

}  // namespace client
