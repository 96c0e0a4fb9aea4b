#pragma once

#include <string>
#include <vector>

#include "core/ProgramLauncher.h"

class RecordingLauncher : public stormcrest::core::ProgramLauncher {
  public:
    bool open(std::u16string_view path) override {
        opened.emplace_back(path);
        return starts;
    }

    std::vector<std::u16string> opened;
    // What the launcher answers: false for a program that could not start.
    bool starts = true;
};
