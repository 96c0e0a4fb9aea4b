/*
 * Each reader does a size-bounded read of the file, decodes and parses it, then asks the parsed
 * document; a failed read ends as nullopt, false or the caller's default. Each writer goes through
 * update, which reads the original bytes (none when the file is absent) and lets a callback edit
 * the parsed document. update then re-encodes the text, keeping the bytes of lines that were not
 * touched, and checks that the result decodes back to the same text. Only then does it replace the
 * file atomically. Nothing is cached, so every call sees the file as it is at that moment.
 */
#include "platform/posix/IniFile.h"

#include <system_error>

#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/IniCodec.h"

namespace platform {
namespace {

// Leaves room for a terminator: a bufferUnits of 5 on "abcdefg" gives "abcd", and 1 gives an empty
// text. Zero is handled apart because bufferUnits - 1 would wrap around to the largest size_t.
std::u16string cutToBuffer(std::u16string_view text, std::size_t bufferUnits) {
    if (bufferUnits == 0) return {};
    return std::u16string(text.substr(0, bufferUnits - 1));
}

}  // namespace

std::u16string IniFile::readString(const std::filesystem::path& file, std::u16string_view section,
                                   std::u16string_view key, std::u16string_view defaultValue,
                                   std::size_t bufferUnits) {
    const auto value = readValue(file, section, key);
    // A missing file, section or key all fall to the default, which is cut to the buffer just as a
    // found value is.
    return cutToBuffer(value ? *value : defaultValue, bufferUnits);
}

std::optional<std::u16string> IniFile::readValue(const std::filesystem::path& file,
                                                 std::u16string_view section,
                                                 std::u16string_view key) {
    const auto document = load(file);
    if (!document) return std::nullopt;
    return document->find(section, key);
}

std::optional<std::vector<std::pair<std::u16string, std::u16string>>> IniFile::readSection(
    const std::filesystem::path& file, std::u16string_view section) {
    const auto document = load(file);
    if (!document) return std::nullopt;
    return document->entries(section);
}

bool IniFile::sectionExists(const std::filesystem::path& file, std::u16string_view section) {
    const auto document = load(file);
    // False both when the file cannot be read and when it lacks the section.
    return document && document->hasSection(section);
}

bool IniFile::writeString(const std::filesystem::path& file, std::u16string_view section,
                          std::u16string_view key, std::u16string_view value) {
    return update(file, [&](IniDocument& document) { return document.set(section, key, value); });
}

bool IniFile::createSection(const std::filesystem::path& file, std::u16string_view section) {
    return update(file, [&](IniDocument& document) { return document.addSection(section); });
}

bool IniFile::update(const std::filesystem::path& file,
                     const std::function<bool(IniDocument&)>& change) {
    std::vector<std::uint8_t> original;
    std::error_code error;
    // A missing file starts from no bytes, so the write creates it. If it cannot even be told
    // whether the file exists, nothing is written, rather than risk overwriting a file that could
    // not be read.
    if (std::filesystem::exists(file, error)) {
        auto read = BoundedFile::read(file, ReadLimit);
        // A file that exists but fails the bounded read is left alone instead of being replaced by
        // a file built from nothing.
        if (!read.ok()) return false;
        original = std::move(read.bytes);
    } else if (error) {
        return false;
    }
    IniDocument document = IniDocument::parse(IniCodec::decode(original).text);
    // A change that reports false leaves the file untouched, with no re-encoding and no rewrite.
    if (!change(document)) return false;
    // Lines we did not touch keep their bytes, even those that are not valid in the encoding.
    const auto bytes = IniCodec::encodeKeeping(document.render(), original);
    if (!bytes) {
        DebugLog::write(file.string() + ": its bytes cannot be kept; not rewritten");
        return false;
    }
    // A value the file's encoding cannot hold (a lone surrogate in UTF-8) would read back as
    // something else.
    if (IniCodec::decode(*bytes).text != document.render()) {
        DebugLog::write(file.string() + ": a value cannot be held in its encoding; not rewritten");
        return false;
    }
    // The file is first touched here, so every earlier false leaves it as it was.
    return AtomicFile::replace(file, *bytes);
}

std::optional<IniDocument> IniFile::load(const std::filesystem::path& file) {
    // Every read failure gives nullopt, which the public readers turn into their default, nullopt
    // or false.
    const auto read = BoundedFile::read(file, ReadLimit);
    if (!read.ok()) return std::nullopt;
    return IniDocument::parse(IniCodec::decode(read.bytes).text);
}

}  // namespace platform
