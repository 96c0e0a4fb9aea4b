#pragma once

namespace stormcrest::core {

// What replaced the store file: the word a kept earlier version is named by.
enum class StoreChange {
    ReadBack,   // the keyboard's whole memory read back
    Load,       // the lighting read that loading a profile file starts
    LightRead,  // the lighting read of the backlight preview
    Upload,
    Reset,
    Restore,  // an earlier version put back
};

}  // namespace stormcrest::core
