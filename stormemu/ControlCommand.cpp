#include "stormemu/ControlCommand.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/KeyboardModel.h"
#include "core/TProfile.h"
#include "stormemu/LightJson.h"
#include "stormemu/MemoryDump.h"

namespace stormemu {
namespace {

using Words = std::vector<std::string_view>;

Words split(std::string_view line) {
    Words words;
    std::size_t position = 0;
    while (position < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r\n", position);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", start), line.size());
        words.push_back(line.substr(start, end - start));
        position = end;
    }
    return words;
}

// Decimal, or hexadecimal with 0x.
std::optional<long> number(std::string_view word) {
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string hexCode(long code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02lX", code);
    return text;
}

Outcome withText(Outcome outcome, std::string text) {
    if (outcome.ok) outcome.text = std::move(text);
    return outcome;
}

// "CODE", or "--profile P --slot S" with P in 1..5 and S in 1..14.
std::optional<long> launchCode(const Words& args) {
    if (args.size() == 1) return number(args[0]);
    if (args.size() != 4) return std::nullopt;
    std::optional<long> profile;
    std::optional<long> slot;
    for (std::size_t i = 0; i < 4; i += 2) {
        if (args[i] == "--profile") profile = number(args[i + 1]);
        if (args[i] == "--slot") slot = number(args[i + 1]);
    }
    if (!profile || !slot || *profile < 1 || *profile > DeviceModel::ProfileCount || *slot < 1 ||
        *slot > static_cast<long>(stormcrest::core::SlotCount)) {
        return std::nullopt;
    }
    return stormcrest::core::KeyboardModel::launchCodeOf(
        {static_cast<std::size_t>(*profile - 1), static_cast<std::size_t>(*slot - 1)});
}

Outcome pressLaunch(const Words& args, DeviceModel& model) {
    const auto code = launchCode(args);
    if (!code || *code < DeviceModel::FirstLaunchCode || *code > DeviceModel::LastLaunchCode) {
        return Outcome::refused(
            "press-launch needs a code 0x98..0xDD, or --profile 1..5 --slot 1..14");
    }
    return withText(model.pressLaunch(static_cast<std::uint8_t>(*code)),
                    "launch key " + hexCode(*code) + " pressed and released");
}

Outcome profile(const Words& args, DeviceModel& model) {
    const auto value = args.size() == 1 ? number(args[0]) : std::nullopt;
    if (!value || *value < 1 || *value > DeviceModel::ProfileCount) {
        return Outcome::refused("profile needs a number 1..5");
    }
    return withText(model.setActiveProfile(static_cast<int>(*value)),
                    "active profile " + std::to_string(*value));
}

Outcome media(const Words& args, DeviceModel& model) {
    static constexpr std::array<std::pair<std::string_view, MediaKey>, 6> Keys{{
        {"playpause", MediaKey::PlayPause},
        {"volup", MediaKey::VolumeUp},
        {"voldown", MediaKey::VolumeDown},
        {"prev", MediaKey::Previous},
        {"next", MediaKey::Next},
        {"stop", MediaKey::Stop},
    }};
    for (const auto& [name, key] : Keys) {
        if (args.size() == 1 && args[0] == name) {
            return withText(model.pressMedia(key),
                            "media key " + std::string(name) + " pressed and released");
        }
    }
    return Outcome::refused("media needs one of playpause, volup, voldown, prev, next, stop");
}

Outcome fan(const Words& args, DeviceModel& model) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
        return Outcome::refused("fan needs on or off");
    }
    return withText(model.setFan(args[0] == "on"), "fan " + std::string(args[0]));
}

Outcome plugCommand(const Words& args, DeviceModel& model, bool plug) {
    if (!args.empty())
        return Outcome::refused(plug ? "plug takes no arguments" : "unplug takes no arguments");
    if (plug) {
        model.plug();
    } else {
        model.unplug();
    }
    return {true, plug ? "plugged in" : "unplugged", {}};
}

Outcome status(const DeviceModel& model) {
    const nlohmann::ordered_json state = {{"plugged", model.plugged()},
                                          {"activeProfile", model.activeProfile()},
                                          {"fan", model.fanRunning()},
                                          {"light", LightJson::live(model.light())}};
    return {true, state.dump(), {}};
}

}  // namespace

Outcome ControlCommand::run(std::string_view line, DeviceModel& model) {
    Words words = split(line);
    if (words.empty()) return Outcome::refused("empty command");
    const std::string_view verb = words.front();
    const Words args(words.begin() + 1, words.end());
    if (verb == "press-launch") return pressLaunch(args, model);
    if (verb == "profile") return profile(args, model);
    if (verb == "media") return media(args, model);
    if (verb == "fan") return fan(args, model);
    if (verb == "unplug" || verb == "plug") return plugCommand(args, model, verb == "plug");
    if (verb == "dump" && args.empty()) return {true, MemoryDump::json(model), {}};
    if (verb == "status" && args.empty()) return status(model);
    return Outcome::refused("unknown command: " + std::string(line));
}

}  // namespace stormemu
