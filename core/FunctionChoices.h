#pragma once

#include <cstdint>
#include <string_view>

#include "core/KeyboardModel.h"
#include "core/SlotAddress.h"

namespace stormcrest::core {

// The seventeen functions a programmable key may be given: choice n assigns function code n to
// the selected key.
class FunctionChoices {
  public:
    static constexpr int Count = 17;
    static constexpr int Macro = 1;
    static constexpr int Launch = 11;
    static constexpr int Default = 17;

    // The language string that captions choice 1..17.
    static std::int32_t captionText(int choice);
    // DEFAULT is offered for programmable keys 11 to 14 only.
    static bool offersDefault(int keyNumber);
    // Writes choice 1..17's function into the slot; false for any other choice, and for LAUNCH
    // with a program path the slot cannot hold whole, the slot left as it was. LAUNCH also takes
    // the chosen program (empty when the choice was cancelled); MACRO only sets the code, the
    // macro editor having written the record.
    static bool choose(KeyboardModel& model, SlotAddress at, int choice,
                       std::u16string_view launchPath = {});
};

}  // namespace stormcrest::core
