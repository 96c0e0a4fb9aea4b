/*
 * Builds one PanelText per key slot of the current profile, in slot order. textsOf turns a slot's
 * function code into a caption and a hint through the Lookup. run walks the slots and, for each
 * LAUNCH slot, refreshes its launch path from the store before LaunchCaption reworks that slot's
 * panel around the program.
 */
#include "core/ViewRefresh.h"

#include "core/FunctionCode.h"
#include "core/LaunchCaption.h"

namespace stormcrest::core {
namespace {

constexpr std::int32_t LaunchCode = static_cast<std::int32_t>(FunctionCode::Launch);
constexpr std::int32_t DefaultCode = static_cast<std::int32_t>(FunctionCode::Default);

bool namesFunction(std::int32_t code) {
    return code >= 1 && code <= LastFunctionCode;
}

}  // namespace

// Code 0 blanks both texts. A failed lookup becomes empty text rather than nullopt, so the hint is
// set for every code.
PanelText ViewRefresh::textsOf(std::size_t slot, std::int32_t code, const Lookup& strings) {
    if (code == 0) return {slot, u"", u""};
    const std::u16string text = strings(code).value_or(u"");
    PanelText panel{slot, std::nullopt, code == DefaultCode ? u"" : text};
    // Codes outside the menu's range set only the hint; DEFAULT shows nothing.
    if (namesFunction(code)) panel.caption = code == DefaultCode ? u"" : text;
    return panel;
}

std::vector<PanelText> ViewRefresh::run(EditSession& session, const Lookup& strings,
                                        const LaunchPathStore* launchPaths) {
    const std::size_t profile = session.takeCurrentProfile();
    KeyboardModel& model = session.model();
    std::vector<PanelText> panels;
    panels.reserve(SlotCount);
    for (std::size_t s = 0; s < SlotCount; ++s) {
        TKeySlot& slot = model.slot({profile, s});
        panels.push_back(textsOf(s, slot.functionCode, strings));
        // Only LAUNCH slots go on to the launch-path file; any other slot is finished once its
        // texts are pushed.
        if (slot.functionCode != LaunchCode) continue;
        if (launchPaths == nullptr) break;
        // A path the user chose reaches the file only at the next upload.
        if (!model.chosenLaunchPaths.chosen({profile, s}))
            slot.launchPath.assign(launchPaths->read(profile, s));
        // Replaces the panel pushed just above, so a LAUNCH slot yields one panel built from its
        // looked-up texts and its current path.
        panels.back() = LaunchCaption::withProgram(panels.back(), slot.launchPath.view());
    }
    return panels;
}

}  // namespace stormcrest::core
