/*
 * Builds the sample keyboard model, serialises it into the store, profile and macro files the
 * tests compare against, and locates fields so tests can damage them. store and profile each build
 * a new model and serialise it on every call, so each caller gets its own vector. putU16 and
 * putU32 write little-endian values at byte offsets that the offset helpers compute.
 */
#include "SampleFiles.h"

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/FunctionCode.h"
#include "core/MacroFile.h"

namespace stormctl::test {

using namespace stormcrest::core;

namespace {

// "A" pressed for 0.3 s, then released as the last event; Left Shift around it.
TKeyRecord recordedMacro() {
    TKeyRecord record;
    const std::uint8_t events[] = {0xE1, 0x00, 0x04, 0x03, 0x04, 0x80, 0xE1, 0xC5};
    // The eight event bytes go to the start of the record. setKind then sets the mode that show
    // lists as "repeat while held".
    std::copy(std::begin(events), std::end(events), record.bytes.begin());
    record.setKind(TKeyRecord::KindRepeatWhileHeld);
    return record;
}

// Five bytes per profile; profile p starts at 5 * p. ShowTest reads profile 1's {0xFF, 0x00, 0x00,
// 1, 3} as "#FF0000, logo on, level 3".
void setLighting(KeyboardModel& model, std::size_t profile, std::array<std::uint8_t, 5> values) {
    std::copy(values.begin(), values.end(),
              model.lightBytes.begin() + 5 * static_cast<std::ptrdiff_t>(profile));
}

}  // namespace

// Slots are {profile, slot} from zero, and show numbers them from one: {0, 0} is Profile 1, Hotkey
// 1. bindHotkey(0, 3, 104) appears as Hotkey 14 of profile 1, and bindHotkey(4, 2, 58) as Hotkey
// 13 of profile 5.
KeyboardModel SampleFiles::model() {
    KeyboardModel model;
    model.setLaunchCodes();
    model.assignFunction({0, 0}, static_cast<std::int32_t>(FunctionCode::Copy));
    TKeySlot& macro = model.slot({0, 1});
    macro.keyRecord = recordedMacro();
    macro.name.assign(u"Grüße ✓ 🎹");
    macro.functionCode = static_cast<std::int32_t>(FunctionCode::Macro);
    model.slot({0, 2}).launchPath.assign(u"/usr/bin/gimp --new-instance");
    model.assignFunction({0, 2}, static_cast<std::int32_t>(FunctionCode::Launch));
    model.assignFunction({0, 13}, static_cast<std::int32_t>(FunctionCode::Default));
    model.assignFunction({2, 4}, static_cast<std::int32_t>(FunctionCode::Right));
    model.assignFunction({4, 13}, static_cast<std::int32_t>(FunctionCode::Lock));
    model.bindHotkey(0, 0, 1);
    model.bindHotkey(0, 3, 104);
    model.bindHotkey(4, 2, 58);
    setLighting(model, 0, {0xFF, 0x00, 0x00, 1, 3});
    setLighting(model, 3, {0x12, 0x34, 0x56, 0, 1});
    return model;
}

std::vector<std::uint8_t> SampleFiles::store() {
    return ConfigurationFile::serialize(ConfigurationMapper::storeImage(model()));
}

std::vector<std::uint8_t> SampleFiles::profile() {
    return ConfigurationFile::serialize(ConfigurationMapper::profileImage(model(), 0));
}

std::vector<std::uint8_t> SampleFiles::macro() {
    return MacroFile::serialize(MacroFile::fromSlot(model().slot({0, 1})));
}

// Records are laid out profile after profile, SlotCount each. Profile 2, slot 5 is RecordsOffset +
// (2 * SlotCount + 5) * StoredKeyRecord::Size.
std::size_t SampleFiles::storeSlotOffset(std::size_t profile, std::size_t slot) {
    return ConfigurationFile::RecordsOffset + (SlotCount * profile + slot) * StoredKeyRecord::Size;
}

// Two bytes per entry from FunctionTableOffset. The offset takes no kind, so the same value is
// used on store and profile files.
std::size_t SampleFiles::functionEntryOffset(std::size_t index) {
    return ConfigurationFile::FunctionTableOffset + 2 * index;
}

// Five 4-byte fields per profile. Profile 4, field 1 lies at lightingOffset + 4 * (20 + 1) =
// lightingOffset + 84.
std::size_t SampleFiles::storeLightingOffset(std::size_t profile, std::size_t field) {
    return ConfigurationFile::layout(ConfigurationFileKind::Store).lightingOffset +
           4 * (5 * profile + field);
}

// Four 4-byte bindings per profile. Profile 1, binding 0 lies at bindingsOffset + 16.
std::size_t SampleFiles::storeBindingOffset(std::size_t profile, std::size_t k) {
    return ConfigurationFile::layout(ConfigurationFileKind::Store).bindingsOffset +
           4 * (4 * profile + k);
}

// Low byte first. The caller must keep offset + 1 inside bytes, since operator[] does no checking.
void SampleFiles::putU16(std::vector<std::uint8_t>& bytes, std::size_t offset,
                         std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Little-endian: 0x010000FF becomes FF 00 00 01 at offset..offset+3.
void SampleFiles::putU32(std::vector<std::uint8_t>& bytes, std::size_t offset,
                         std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace stormctl::test
