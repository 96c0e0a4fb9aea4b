/*
 * Applies menu items to a key slot the same way as FunctionChoices, but reports no result. Items
 * outside 1 to 17 are ignored, and MACRO only marks the model modified before setting the code.
 */
#include "core/KeyFunctionMenu.h"

namespace stormcrest::core {
namespace {

constexpr std::int32_t DefaultCaptionText = 52;
constexpr int FirstKeyWithDefault = 11;

}  // namespace

std::int32_t KeyFunctionMenu::captionText(int item) {
    return item == DefaultItem ? DefaultCaptionText : item;
}

bool KeyFunctionMenu::offersDefault(int keyNumber) {
    // True for every key number from 11 upward.
    return keyNumber >= FirstKeyWithDefault;
}

void KeyFunctionMenu::choose(KeyboardModel& model, SlotAddress at, int item,
                             std::u16string_view launchPath) {
    if (item < MacroItem || item > ItemCount) return;
    if (item == MacroItem) {
        model.modified = true;
    } else {
        model.assignFunction(at, item);
    }
    // The path is stored as given, an empty one included.
    if (item == LaunchItem) model.slot(at).launchPath.assign(launchPath);
    model.slot(at).functionCode = item;
}

}  // namespace stormcrest::core
