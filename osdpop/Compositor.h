#pragma once

namespace osdpop {

// Whether a compositor blends windows with what lies below them, so that the pop-up's
// transparent parts show through.
class Compositor {
  public:
    // On X11 a compositor owns the selection _NET_WM_CM_S<screen>; other platforms compose.
    static bool running();
};

}  // namespace osdpop
