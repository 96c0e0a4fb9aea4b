/*
 * Copies the keyboard model into store and profile images and back again. storeImage puts slot s
 * of profile p at index SlotCount * p + s. profileImage takes one profile's slots, bindings and
 * light bytes from the matching blocks of the model. loadStore and loadProfile reverse those
 * offsets. Loading replaces each slot's launch path with the file's, forgets the path the user
 * chose for it and sets launchPathsFromFile. The images come from ConfigurationImage::empty, and
 * every copy here indexes their vectors directly, so their lengths must match the model's counts.
 */
#include "core/ConfigurationMapper.h"

namespace stormcrest::core {
namespace {

// The function code is narrowed to the 16 bits the file holds; record, name and launch path are
// copied as they are.
StoredSlot toStored(const TKeySlot& slot) {
    StoredSlot stored;
    stored.functionCode = static_cast<std::uint16_t>(slot.functionCode);
    stored.stored.record = slot.keyRecord;
    stored.stored.name = slot.name;
    stored.stored.launchPath = slot.launchPath;
    return stored;
}

// Reads SlotCount stored slots starting at image index first into the given profile. For a store
// image first is SlotCount * profile, so profile 2 reads indices 2 * SlotCount to 3 * SlotCount -
// 1. For a profile image first is 0.
void copyProfileSlots(const ConfigurationImage& image, std::size_t first, KeyboardModel& model,
                      std::size_t profile) {
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const StoredSlot& stored = image.slots[first + s];
        TKeySlot& slot = model.slot({profile, s});
        slot.functionCode = stored.functionCode;
        slot.keyRecord = stored.stored.record;
        slot.name = stored.stored.name;
        slot.launchPath = stored.stored.launchPath;
        // The file's path replaces whatever the user chose.
        model.chosenLaunchPaths.forget({profile, s});
    }
}

}  // namespace

// Each profile fills its own block of slots. Bindings and light bytes are copied in model order,
// and each light byte is widened to a 32-bit value.
ConfigurationImage ConfigurationMapper::storeImage(const KeyboardModel& model) {
    ConfigurationImage image = ConfigurationImage::empty(ConfigurationFileKind::Store);
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s)
            image.slots[SlotCount * p + s] = toStored(model.slot({p, s}));
    }
    // std::copy writes as many entries as the model holds and never grows the image vectors, so
    // their sizes must already fit.
    std::copy(model.bindings.begin(), model.bindings.end(), image.bindings.begin());
    std::copy(model.lightBytes.begin(), model.lightBytes.end(), image.lighting.begin());
    return image;
}

ConfigurationImage ConfigurationMapper::profileImage(const KeyboardModel& model,
                                                     std::size_t profile) {
    ConfigurationImage image = ConfigurationImage::empty(ConfigurationFileKind::Profile);
    for (std::size_t s = 0; s < SlotCount; ++s) image.slots[s] = toStored(model.slot({profile, s}));
    // A profile's bindings are the model block that starts at BindingsPerProfile * profile;
    // profile 1, for example, takes entries BindingsPerProfile to 2 * BindingsPerProfile - 1.
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) {
        image.bindings[k] = model.bindings[BindingsPerProfile * profile + k];
    }
    for (std::size_t i = 0; i < LightBytesPerProfile; ++i) {
        image.lighting[i] = model.lightBytes[LightBytesPerProfile * profile + i];
    }
    return image;
}

// Loads every profile's slots, then the bindings, then the light bytes cut to their low byte, and
// finally rebuilds the light settings.
void ConfigurationMapper::loadStore(const ConfigurationImage& image, KeyboardModel& model) {
    for (std::size_t p = 0; p < ProfileCount; ++p) copyProfileSlots(image, SlotCount * p, model, p);
    std::copy(image.bindings.begin(), image.bindings.end(), model.bindings.begin());
    for (std::size_t i = 0; i < model.lightBytes.size(); ++i) {
        model.lightBytes[i] = static_cast<std::uint8_t>(image.lighting[i]);
    }
    // Called only after all light bytes are written, so the settings are built from the file's
    // bytes rather than the ones they replaced.
    model.setLightSettingsFromBytes();
    model.launchPathsFromFile = true;
}

// Unlike loadStore, this sets the profile's light settings directly from the five lighting values
// and also writes them as light bytes. Other profiles are left untouched.
void ConfigurationMapper::loadProfile(const ConfigurationImage& image, KeyboardModel& model,
                                      std::size_t profile) {
    copyProfileSlots(image, 0, model, profile);
    for (std::size_t k = 0; k < BindingsPerProfile; ++k) {
        model.bindings[BindingsPerProfile * profile + k] = image.bindings[k];
    }
    // Colours are taken as stored; logo and level by their low bytes.
    TLightSettings& light = model.config.profiles[profile].light;
    light.red = image.lighting[0];
    light.green = image.lighting[1];
    light.blue = image.lighting[2];
    // Only the low byte survives, so a stored 0x1FF becomes 0xFF.
    light.logo = static_cast<std::uint8_t>(image.lighting[3]);
    light.level = static_cast<std::uint8_t>(image.lighting[4]);
    for (std::size_t i = 0; i < LightBytesPerProfile; ++i) {
        model.lightBytes[LightBytesPerProfile * profile + i] =
            static_cast<std::uint8_t>(image.lighting[i]);
    }
    model.launchPathsFromFile = true;
}

}  // namespace stormcrest::core
