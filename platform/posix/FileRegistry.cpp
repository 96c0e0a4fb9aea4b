/*
 * Stores typed registry values as entries of one INI file per hive: each value is text with a type
 * prefix, "dword:" plus eight lowercase hex digits or "sz:" plus the string, and reading checks
 * and strips that prefix, so a value of the other type reads as absent. Folders come from
 * environment variables, then from fixed fallbacks, and every call resolves the file anew, so a
 * changed environment takes effect on the next call. Writes edit an IniDocument inside the
 * IniFile::update callback.
 */
#include "platform/posix/FileRegistry.h"

#include <cstdlib>
#include <system_error>

#include "platform/posix/IniDocument.h"
#include "platform/posix/IniFile.h"

#ifndef STORMCREST_MACHINE_HIVE_DEFAULT
#error "STORMCREST_MACHINE_HIVE_DEFAULT must name the machine hive folder"
#endif

namespace platform {
namespace {

constexpr std::u16string_view DwordPrefix = u"dword:";
constexpr std::u16string_view StringPrefix = u"sz:";
constexpr std::size_t DwordDigits = 8;

// An unset variable and an empty one are treated alike, so an empty setting falls back to the
// default.
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// Tried in order: the XDG config folder, then .config under HOME; with neither, the path is
// relative and so resolves against the current working folder.
std::filesystem::path defaultUserFolder() {
    if (const auto config = environmentPath("XDG_CONFIG_HOME")) return *config / "stormcrest";
    if (const auto home = environmentPath("HOME")) return *home / ".config" / "stormcrest";
    return std::filesystem::path(".config") / "stormcrest";
}

std::optional<std::uint32_t> hexDigit(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return static_cast<std::uint32_t>(unit - u'0');
    if (unit >= u'a' && unit <= u'f') return static_cast<std::uint32_t>(unit - u'a' + 10);
    if (unit >= u'A' && unit <= u'F') return static_cast<std::uint32_t>(unit - u'A' + 10);
    return std::nullopt;
}

// One to eight hex digits, so a hand-edited "dword:a" still reads.
std::optional<std::uint32_t> parseDword(std::u16string_view digits) {
    // Nine or more digits are refused, since value shifts four bits per digit and a ninth would
    // push the top digit out; e.g. "2a" gives (2 << 4) | 10 = 42.
    if (digits.empty() || digits.size() > DwordDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char16_t unit : digits) {
        const auto digit = hexDigit(unit);
        if (!digit) return std::nullopt;
        value = (value << 4) | *digit;
    }
    return value;
}

// Always eight digits, filled from the right: each pass takes the low four bits for position i and
// then shifts, so 42 becomes "0000002a", which parseDword reads back unchanged.
std::u16string formatDword(std::uint32_t value) {
    constexpr char16_t Digits[] = u"0123456789abcdef";
    std::u16string text(DwordDigits, u'0');
    for (std::size_t i = DwordDigits; i-- > 0; value >>= 4) text[i] = Digits[value & 0xF];
    return text;
}

}  // namespace

std::filesystem::path FileRegistry::hiveFolder(Hive hive) {
    if (hive == Hive::User) {
        if (const auto folder = environmentPath("STORMCREST_USER_HIVE")) return *folder;
        return defaultUserFolder();
    }
    if (const auto folder = environmentPath("STORMCREST_MACHINE_HIVE")) return *folder;
    return std::filesystem::path(STORMCREST_MACHINE_HIVE_DEFAULT);
}

std::filesystem::path FileRegistry::hiveFile(Hive hive) {
    return hiveFolder(hive) / "registry.ini";
}

bool FileRegistry::keyExists(Hive hive, std::u16string_view keyPath) {
    return IniFile::sectionExists(hiveFile(hive), keyPath);
}

// A failure to create the folder is dropped here; the result comes from the section creation
// alone.
bool FileRegistry::createKey(Hive hive, std::u16string_view keyPath) {
    std::error_code ignored;
    std::filesystem::create_directories(hiveFolder(hive), ignored);
    return IniFile::createSection(hiveFile(hive), keyPath);
}

std::optional<std::uint32_t> FileRegistry::readDword(Hive hive, std::u16string_view keyPath,
                                                     std::u16string_view valueName) {
    const auto digits = readTyped(hive, keyPath, valueName, DwordPrefix);
    return digits ? parseDword(*digits) : std::nullopt;
}

std::optional<std::u16string> FileRegistry::readString(Hive hive, std::u16string_view keyPath,
                                                       std::u16string_view valueName,
                                                       std::size_t maxUnits) {
    // maxUnits counts a terminator, so 0 leaves no room at all.
    if (maxUnits == 0) return std::nullopt;
    auto text = readTyped(hive, keyPath, valueName, StringPrefix);
    // A 6-unit value read with maxUnits 5 keeps its first 4 units; one of exactly maxUnits units
    // is cut too, because the terminator needs the last place.
    if (text && text->size() >= maxUnits) text->resize(maxUnits - 1);
    return text;
}

bool FileRegistry::writeDword(Hive hive, std::u16string_view keyPath, std::u16string_view valueName,
                              std::uint32_t value, CreateKey create) {
    return writeTyped(hive, keyPath, valueName, std::u16string(DwordPrefix) + formatDword(value),
                      create);
}

bool FileRegistry::writeString(Hive hive, std::u16string_view keyPath,
                               std::u16string_view valueName, std::u16string_view value,
                               CreateKey create) {
    return writeTyped(hive, keyPath, valueName,
                      std::u16string(StringPrefix) + std::u16string(value), create);
}

std::optional<std::u16string> FileRegistry::readTyped(Hive hive, std::u16string_view keyPath,
                                                      std::u16string_view valueName,
                                                      std::u16string_view typePrefix) {
    auto stored = IniFile::readValue(hiveFile(hive), keyPath, valueName);
    // The prefix is compared exactly, case included, so "DWORD:1" or an untagged value reads as
    // absent for both types.
    if (!stored || !std::u16string_view(*stored).starts_with(typePrefix)) return std::nullopt;
    return stored->substr(typePrefix.size());
}

bool FileRegistry::writeTyped(Hive hive, std::u16string_view keyPath, std::u16string_view valueName,
                              const std::u16string& storedValue, CreateKey create) {
    // Only a write that may create the key prepares the folder; folder errors are ignored and left
    // to the file update.
    if (create == CreateKey::Yes) {
        std::error_code ignored;
        std::filesystem::create_directories(hiveFolder(hive), ignored);
    }
    return IniFile::update(hiveFile(hive), [&](IniDocument& document) {
        // Returning false here leaves the document as it was; set() also returns false for a key
        // or value it cannot store, such as one holding a line break.
        if (create == CreateKey::No && !document.hasSection(keyPath)) return false;
        return document.set(keyPath, valueName, storedValue);
    });
}

}  // namespace platform
