#pragma once

#include "platform/qt/InstanceChannel.h"

namespace client {

// A start that finds another instance of its program: it asks that one to end when its command
// line says so, and ends either way.
class SecondStart {
  public:
    // True when this start must end at once. The instance is looked for once only: one asked to
    // end may be gone by a second look, and this start must not take its place.
    static bool endsAtOnce(const platform::InstanceChannel& instance, bool asksToQuit);
};

}  // namespace client
