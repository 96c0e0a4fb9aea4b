#pragma once

#include <string_view>

namespace stormcrest::core {

// Opens the program bound to a LAUNCH key. Callers ignore the result; it is there for the log.
class ProgramLauncher {
  public:
    virtual ~ProgramLauncher() = default;

    virtual bool open(std::u16string_view path) = 0;
};

}  // namespace stormcrest::core
