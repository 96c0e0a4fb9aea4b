#pragma once

#include <string>
#include <vector>

#include "core/ProgramLauncher.h"

class RecordingLauncher : public stormcrest::core::ProgramLauncher {
  public:
    bool open(std::u16string_view path) override {
        opened.emplace_back(path);
        return true;
    }

    std::vector<std::u16string> opened;
};
