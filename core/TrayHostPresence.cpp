/*
 * Turns successive checks for the notification area into one action each, telling a missing host
 * only the first time it is ever missing.
 */
#include "core/TrayHostPresence.h"

namespace stormcrest::core {

TrayHostPresence::Action TrayHostPresence::observe(bool hostAvailable) {
    const Seen before = seen_;
    seen_ = hostAvailable ? Seen::Present : Seen::Missing;
    // Present after an unknown state does nothing; only a return after Missing re-adds the icon.
    if (hostAvailable) return before == Seen::Missing ? Action::AddIconAgain : Action::Nothing;
    if (told_) return Action::Nothing;
    // Never cleared, so later disappearances go untold.
    told_ = true;
    return Action::TellNoIcon;
}

}  // namespace stormcrest::core
