#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "stormemu/LightState.h"

namespace stormemu {

// Every report received and sent, one JSON object a line:
// {"t":"2026-12-16T09:59:01.123456Z","dir":"in","attachment":"socket","kind":"feature",
//  "bytes":"0342020000000000"}, with "note" added when the device refused or ignored it; and
// every change of the light the keyboard shows:
// {"t":...,"dir":"state","attachment":"device","kind":"light","bytes":"ff0000010302",
//  "light":{"red":255,"green":0,"blue":0,"logo":1,"level":3,"preview":2}}.
class ReportLog {
  public:
    ReportLog() = default;  // logs nothing
    // Appends to the file; throws std::runtime_error when it cannot be opened.
    explicit ReportLog(const std::filesystem::path& file);

    void record(std::string_view direction, std::string_view attachment, std::string_view kind,
                std::span<const std::uint8_t> bytes, std::string_view note = {});
    void recordLight(const LightState& light);

    static std::string timestamp();

  private:
    std::ofstream out_;
};

}  // namespace stormemu
