#pragma once

#include <vector>

#include "core/KeyboardModel.h"
#include "core/StoreFile.h"

// Keeps a copy of what every save would have written, and passes each save and load on to
// another store when given one; without one, a load finds a file unless told otherwise.
class RecordingStoreFile : public stormcrest::core::StoreFile {
  public:
    explicit RecordingStoreFile(const stormcrest::core::KeyboardModel& model) : model_(model) {}

    void saveStore(stormcrest::core::StoreChange why) override {
        saves.push_back({model_.bindings, model_.lightBytes, why});
        if (passOnTo) passOnTo->saveStore(why);
    }
    bool loadStore() override {
        ++loads;
        return passOnTo ? passOnTo->loadStore() : found;
    }
    bool saveable() const override { return replaceable; }

    struct Saved {
        stormcrest::core::HotkeyBindings bindings;
        stormcrest::core::LightBytes lightBytes;
        stormcrest::core::StoreChange why;
    };
    std::vector<Saved> saves;
    int loads = 0;
    // Whether a load finds a file it can read, and whether a save could replace it.
    bool found = true;
    bool replaceable = true;
    stormcrest::core::StoreFile* passOnTo = nullptr;

  private:
    const stormcrest::core::KeyboardModel& model_;
};
