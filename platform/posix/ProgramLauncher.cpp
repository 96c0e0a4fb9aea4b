#include "platform/posix/ProgramLauncher.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/TextCodec.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/DetachedSpawner.h"

namespace platform {
namespace {

constexpr const char* Opener = "xdg-open";

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

// "https://…", "mailto:…": handed to the opener as they are. A one-letter scheme would be a
// Windows drive letter, which names nothing here.
bool isAddress(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    const auto schemeCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
    };
    return std::isalpha(static_cast<unsigned char>(text[0])) != 0 &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       schemeCharacter);
}

bool isExecutableFile(const std::string& text) {
    std::error_code error;
    return std::filesystem::is_regular_file(text, error) && ::access(text.c_str(), X_OK) == 0;
}

// A script or a binary by its first bytes: the opener might run it, or show it as text, when the
// user meant it to start.
bool looksLikeAProgram(const std::string& text) {
    std::ifstream file(text, std::ios::binary);
    char start[4] = {};
    file.read(start, sizeof start);
    const std::string_view read(start, static_cast<std::size_t>(file.gcount()));
    return read.starts_with("#!") || read ==
                                         "\x7f"
                                         "ELF";
}

// Why a text names something a launch key cannot start; empty when it may be started or opened.
std::string whyNotStartable(const std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(text, error)) return "is a folder, not a program";
    if (std::filesystem::is_regular_file(text, error) && ::access(text.c_str(), X_OK) != 0 &&
        looksLikeAProgram(text)) {
        return "is a program without permission to run";
    }
    return {};
}

}  // namespace

ProgramLauncher::ProgramLauncher()
    : owned_(std::make_unique<DetachedSpawner>()), spawner_(*owned_) {}

ProgramLauncher::ProgramLauncher(ProgramSpawner& spawner) : spawner_(spawner) {}

bool ProgramLauncher::open(std::u16string_view text) {
    return open(
        std::string_view(stormcrest::core::TextCodec::toUtf8(text.substr(0, text.find(u'\0')))));
}

bool ProgramLauncher::open(std::string_view utf8Text) {
    const std::string text(utf8Text.substr(0, utf8Text.find('\0')));
    if (isBlank(text)) {
        DebugLog::write("launch key: no program bound, nothing started");
        return false;
    }
    // A relative path would depend on whatever folder we were started in, and could pass for
    // an option ("-n") with the opener; an absolute one or an address can do neither.
    if (!text.starts_with('/') && !isAddress(text)) {
        DebugLog::write("launch key: " + text + " is not an absolute path; nothing started");
        return false;
    }
    if (const std::string why = whyNotStartable(text); !why.empty()) {
        DebugLog::write("launch key: " + text + " " + why + "; nothing started");
        return false;
    }
    const bool started = isExecutableFile(text) ? startExecutable(text) : handToOpener(text);
    if (!started) DebugLog::write("launch key: could not open " + text);
    return started;
}

bool ProgramLauncher::startExecutable(const std::string& text) {
    const std::filesystem::path file(text);
    return spawner_.spawn(text, {text}, file.parent_path());
}

bool ProgramLauncher::handToOpener(const std::string& text) {
    return spawner_.spawn(Opener, {Opener, text}, {});
}

}  // namespace platform
