#pragma once

#include <cstdint>
#include <optional>

#include "core/ScanCode.h"

namespace stormcrest::core {

// The Linux input layer's key codes as the set-1 scan codes of the same keys. The display
// servers (X11 and Wayland alike) report a key as its input-layer code plus 8.
class EvdevScanCodes {
  public:
    static constexpr std::uint32_t DisplayServerOffset = 8;

    // nullopt for a code with no set-1 scan code (media keys, buttons, ...).
    static std::optional<ScanCode> fromEvdev(std::uint32_t evdev);
    static std::optional<ScanCode> fromDisplayServer(std::uint32_t keycode);
};

}  // namespace stormcrest::core
