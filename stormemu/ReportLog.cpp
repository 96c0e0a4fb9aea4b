#include "stormemu/ReportLog.h"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "stormemu/HexText.h"
#include "stormemu/LightJson.h"

namespace stormemu {

ReportLog::ReportLog(const std::filesystem::path& file) : out_(file, std::ios::app) {
    if (!out_) throw std::runtime_error("cannot open log file " + file.string());
}

void ReportLog::record(std::string_view direction, std::string_view attachment,
                       std::string_view kind, std::span<const std::uint8_t> bytes,
                       std::string_view note) {
    if (!out_.is_open()) return;
    nlohmann::ordered_json line = {{"t", timestamp()},
                                   {"dir", direction},
                                   {"attachment", attachment},
                                   {"kind", kind},
                                   {"bytes", HexText::encode(bytes)}};
    if (!note.empty()) line["note"] = note;
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();  // a test or a crash should still see every line
}

void ReportLog::recordLight(const LightState& light) {
    if (!out_.is_open()) return;
    const std::uint8_t bytes[] = {light.red,  light.green, light.blue,
                                  light.logo, light.level, light.previewProfile};
    const nlohmann::ordered_json line = {{"t", timestamp()},
                                         {"dir", "state"},
                                         {"attachment", "device"},
                                         {"kind", "light"},
                                         {"bytes", HexText::encode(bytes)},
                                         {"light", LightJson::live(light)}};
    out_ << line.dump() << '\n';
    out_.flush();
}

std::string ReportLog::timestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const time_t seconds = static_cast<time_t>(micros / 1000000);
    tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(micros % 1000000));
    return text;
}

}  // namespace stormemu
