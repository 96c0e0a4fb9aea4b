#include "platform/posix/ProgramLauncher.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/posix/DebugLog.h"
#include "platform/posix/DetachedSpawner.h"
#include "core/TextCodec.h"

namespace platform {
namespace {

constexpr const char* Opener = "xdg-open";

bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

bool isExecutableFile(const std::string& text) {
    std::error_code error;
    return std::filesystem::is_regular_file(text, error) && ::access(text.c_str(), X_OK) == 0;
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
    const bool started = isExecutableFile(text) ? startExecutable(text) : handToOpener(text);
    if (!started) DebugLog::write("launch key: could not open " + text);
    return started;
}

bool ProgramLauncher::startExecutable(const std::string& text) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(text, error);
    if (error) return false;
    // The absolute file keeps a relative text valid once we change into the program's folder.
    return spawner_.spawn(file.string(), {text}, file.parent_path());
}

bool ProgramLauncher::handToOpener(const std::string& text) {
    return spawner_.spawn(Opener, {Opener, text}, {});
}

}  // namespace platform
