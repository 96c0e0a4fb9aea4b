#pragma once

#include <cstdint>

namespace stormcrest::core {

// The state the transfer engine and the notification handling share.
struct TransferFlags {
    bool downloading = false;
    // 1: the keyboard's memory must be read back before the model can be trusted.
    std::int32_t apFlag = 0;
    bool sessionActive = true;
    bool deviceArrived = false;
    bool devicePresent = false;
};

}  // namespace stormcrest::core
