#pragma once

#include <filesystem>
#include <string_view>

namespace device {

// Where running keyboard emulators put their sockets: $STORMEMU_RUNTIME_DIR, else
// $XDG_RUNTIME_DIR/stormemu, else /tmp/stormemu-<uid>. Each emulator is "<name>.sock" in it.
class EmulatorRuntime {
  public:
    static std::filesystem::path folder();
    static std::filesystem::path socketPath(std::string_view name);
    static constexpr std::string_view DefaultName = "keyboard";
    static constexpr std::string_view NodePrefix = "emu:";
};

}  // namespace device
