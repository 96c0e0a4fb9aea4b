#include "client/SecondStart.h"

#include "core/Messages.h"

namespace client {

bool SecondStart::endsAtOnce(const platform::InstanceChannel& instance, bool asksToQuit) {
    if (!instance.findRunning()) return false;
    // Whether the quit arrives or the instance ended just before, this start has no place.
    if (asksToQuit) instance.post(messages::QuitMessage, 0, 0);
    return true;
}

}  // namespace client
