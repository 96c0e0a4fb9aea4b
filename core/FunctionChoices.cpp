/*
 * Turns a function choice into its caption text and applies it to a key slot. choose checks the
 * range and, for LAUNCH, whether the path fits before it changes anything, so a rejected choice
 * leaves the model untouched.
 */
#include "core/FunctionChoices.h"

#include "core/HotkeyBindings.h"
#include "core/LaunchPaths.h"

namespace stormcrest::core {
namespace {

constexpr std::int32_t DefaultCaptionText = 52;
// The keys bound to standard keys, numbered as the user sees them.
constexpr int FirstKeyWithDefault = static_cast<int>(FirstBoundSlot) + 1;

}  // namespace

std::int32_t FunctionChoices::captionText(int choice) {
    // Choice 17 is captioned by string 52; every other choice by its own number.
    return choice == Default ? DefaultCaptionText : choice;
}

bool FunctionChoices::offersDefault(int keyNumber) {
    // True for every key number from 11 upward.
    return keyNumber >= FirstKeyWithDefault;
}

bool FunctionChoices::choose(KeyboardModel& model, SlotAddress at, int choice,
                             std::u16string_view launchPath) {
    if (choice < Macro || choice > Count) return false;
    if (choice == Launch && !LaunchPaths::fits(launchPath)) return false;
    // MACRO skips assignFunction, so the record already in the slot stays.
    if (choice != Macro) model.assignFunction(at, choice);
    if (choice == Launch) {
        model.slot(at).launchPath.assign(launchPath);
        // The slot is also recorded in chosenLaunchPaths, after its path has been stored.
        model.chosenLaunchPaths.choose(at);
    }
    model.slot(at).functionCode = choice;
    return true;
}

}  // namespace stormcrest::core
