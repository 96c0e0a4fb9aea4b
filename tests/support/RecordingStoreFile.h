#pragma once

#include <vector>

#include "core/KeyboardModel.h"
#include "core/StoreFile.h"

// Keeps a copy of what every save would have written, and passes each save and load on to
// another store when given one.
class RecordingStoreFile : public stormcrest::core::StoreFile {
  public:
    explicit RecordingStoreFile(const stormcrest::core::KeyboardModel& model) : model_(model) {}

    void saveStore() override {
        saves.push_back({model_.bindings, model_.lightBytes});
        if (passOnTo) passOnTo->saveStore();
    }
    void loadStore() override {
        ++loads;
        if (passOnTo) passOnTo->loadStore();
    }

    struct Saved {
        stormcrest::core::HotkeyBindings bindings;
        stormcrest::core::LightBytes lightBytes;
    };
    std::vector<Saved> saves;
    int loads = 0;
    stormcrest::core::StoreFile* passOnTo = nullptr;

  private:
    const stormcrest::core::KeyboardModel& model_;
};
