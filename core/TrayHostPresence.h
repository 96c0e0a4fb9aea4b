#pragma once

namespace stormcrest::core {

// Follows whether the desktop has a notification area to show the icon in. A missing one is
// told once, however long it stays missing; the icon is added anew whenever one appears, as a
// restarted host has forgotten the icons it showed.
class TrayHostPresence {
  public:
    enum class Action { Nothing, TellNoIcon, AddIconAgain };

    // What to do now that the host is seen (or not).
    Action observe(bool hostAvailable);

  private:
    enum class Seen { Unknown, Present, Missing };

    Seen seen_ = Seen::Unknown;
    bool told_ = false;
};

}  // namespace stormcrest::core
