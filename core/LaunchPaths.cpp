/*
 * Copies the model's launch paths into the launch-path store: slot by slot after a file is read,
 * and a whole profile at a time at upload. At upload the model is changed only after the store has
 * accepted every path.
 */
#include "core/LaunchPaths.h"

#include <algorithm>

#include "core/FunctionCode.h"
#include "core/FunctionTable.h"

namespace stormcrest::core {
namespace {

bool isLaunch(const TKeySlot& slot) {
    return slot.functionCode == static_cast<std::int32_t>(FunctionCode::Launch);
}

}  // namespace

bool LaunchPaths::fits(std::u16string_view path) {
    return path.size() <= LaunchPath::Capacity;
}

void LaunchPaths::writeFromFile(const KeyboardModel& model, std::size_t profile,
                                LaunchPathStore& store) {
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const TKeySlot& slot = model.slot({profile, s});
        // The result of write is ignored, so a path that fails to store is simply skipped.
        if (isLaunch(slot)) store.write(profile, s, slot.launchPath.view());
    }
}

bool LaunchPaths::writeAtUpload(KeyboardModel& model, std::size_t profile, LaunchPathStore& store) {
    LaunchPathStore::ProfilePaths paths;
    // Every slot's path goes in, LAUNCH or not, so the profile's section is written whole.
    for (std::size_t s = 0; s < SlotCount; ++s)
        paths[s] = model.slot({profile, s}).launchPath.view();
    if (!store.writeProfile(profile, paths)) return false;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        TKeySlot& slot = model.slot({profile, s});
        // Every slot forgets its chosen path once the store holds it, whether or not its record is
        // rewritten.
        model.chosenLaunchPaths.forget({profile, s});
        if (!model.launchPathsFromFile || !isLaunch(slot)) continue;
        // Records imported from another profile carry that profile's launch code.
        const auto events = FunctionTable::launchEvents(static_cast<std::uint8_t>(slot.launchCode));
        std::copy(events.begin(), events.end(), slot.keyRecord.bytes.begin());
        slot.keyRecord.setKind(TKeyRecord::KindFixedSequence);
    }
    return true;
}

}  // namespace stormcrest::core
