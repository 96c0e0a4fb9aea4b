#pragma once

#include <cstdint>
#include <string_view>

#include "core/KeyboardModel.h"
#include "core/SlotAddress.h"

namespace stormcrest::core {

// The key function menu: seventeen items, item n assigning function code n to the selected
// programmable key.
class KeyFunctionMenu {
  public:
    static constexpr int ItemCount = 17;
    static constexpr int MacroItem = 1;
    static constexpr int LaunchItem = 11;
    static constexpr int DefaultItem = 17;

    // The language string that captions item 1..17.
    static std::int32_t captionText(int item);
    // DEFAULT is offered for programmable keys 11 to 14 only.
    static bool offersDefault(int keyNumber);
    // Writes item 1..17's function into the slot. LAUNCH also takes the chosen program (empty
    // when the choice was cancelled); MACRO only sets the code, the macro editor having written
    // the record.
    static void choose(KeyboardModel& model, SlotAddress at, int item,
                       std::u16string_view launchPath = {});
};

}  // namespace stormcrest::core
