/*
 * Parses an emulator's report log, one JSON object per line, into EmulatorLogEntry values with
 * nlohmann::json, without throwing on bad lines. read turns each line into an entry. reports
 * filters those entries by direction and kind. microseconds turns an entry's UTC time text into
 * microseconds since the epoch.
 */
#include "EmulatorLog.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace testsupport {
namespace {

// The field's text; nullopt when it is there but not text.
std::optional<std::string> textField(const nlohmann::json& line, const char* name) {
    const auto field = line.find(name);
    // An absent field reads as empty text and leaves the entry well-formed; only a field of
    // another type counts against it.
    if (field == line.end()) return std::string();
    if (!field->is_string()) return std::nullopt;
    return field->get<std::string>();
}

EmulatorLogEntry entryOf(const std::string& text) {
    EmulatorLogEntry entry;
    // With false as the last argument, parse returns a discarded value instead of throwing, so a
    // half-written line gives an entry whose wellFormed is false.
    const auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) return entry;
    const std::pair<const char*, std::string*> fields[] = {
        {"t", &entry.time},    {"dir", &entry.direction}, {"attachment", &entry.attachment},
        {"kind", &entry.kind}, {"bytes", &entry.bytes},   {"note", &entry.note}};
    entry.wellFormed = true;
    for (const auto& [name, value] : fields) {
        const auto field = textField(line, name);
        if (field) *value = *field;
        // Every field is checked even after one fails, so the fields that are strings are still
        // filled in.
        entry.wellFormed = entry.wellFormed && field.has_value();
    }
    return entry;
}

}  // namespace

std::vector<EmulatorLogEntry> EmulatorLog::read(const std::filesystem::path& file) {
    std::vector<EmulatorLogEntry> entries;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) entries.push_back(entryOf(line));
    return entries;
}

std::vector<std::string> EmulatorLog::reports(const std::filesystem::path& file,
                                              std::string_view direction, std::string_view kind) {
    std::vector<std::string> reports;
    for (const EmulatorLogEntry& entry : read(file)) {
        if (entry.wellFormed && entry.direction == direction && entry.kind == kind)
            reports.push_back(entry.bytes);
    }
    return reports;
}

std::optional<std::int64_t> EmulatorLog::microseconds(std::string_view time) {
    const std::string text(time);
    std::tm parts{};
    int micros = 0;
    char zone = 0;
    // All eight conversions must succeed and the last character must be Z; a time without a
    // fraction, or with an offset, is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%d%c", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &micros,
                    &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // timegm reads the fields as UTC. The product is taken in 64 bits, so seconds times a million
    // cannot overflow int.
    return std::int64_t{::timegm(&parts)} * 1000000 + micros;
}

}  // namespace testsupport
