#pragma once

#include <cstdint>

namespace suite {

// The APflag value the configuration program and the tray companion share in the user hive.
class ApFlag {
  public:
    // 0 when the key or the value is missing.
    static std::uint32_t read();
    // The configuration program never creates the key; false when it is missing.
    static bool writeIfKeyExists(std::uint32_t value);
    // The tray companion creates the key when needed.
    static bool writeCreatingKey(std::uint32_t value);
};

}  // namespace suite
