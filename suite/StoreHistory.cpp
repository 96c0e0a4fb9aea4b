/*
 * Keeps earlier versions of the store file as copies in a private state folder. keep compares the
 * file's present bytes with the next ones. Only when they differ does it copy the present bytes
 * under a name built from the UTC time and the StoreChange word, then trim the folder to the
 * newest Kept. Because a name holds everything an Entry holds, list rebuilds entries by parsing
 * file names, skipping any that do not match, and sorts them by name, which is also time order.
 * keepWhenStore applies keep only when its target is the shared store file.
 */
#include "suite/StoreHistory.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "core/ConfigurationFile.h"
#include "core/StoreChangeWords.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/PrivateFolder.h"
#include "platform/posix/XdgBaseFolder.h"
#include "suite/SharedFolder.h"

namespace suite {
namespace {

using stormcrest::core::ConfigurationFile;
using stormcrest::core::StoreChangeWords;
using Clock = std::chrono::system_clock;

// "20261217T060321.123Z": sorts as it happened.
constexpr std::size_t StampLength = 20;
constexpr std::string_view Extension = ".ZN3";

// Splits the time into whole seconds, using floor so the remainder is always 0 to 999 ms, and
// formats the seconds in UTC; e.g. 1.5 s past midnight gives ...T000001.500Z.
std::string stampOf(Clock::time_point when) {
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds);
    const time_t whole = static_cast<time_t>(seconds.count());
    struct tm utc {};
    ::gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}

// Expects a stamp already checked by entryNamed; the milliseconds are dropped from the readable
// form.
std::string readableTime(std::string_view stamp) {
    // 20261217T060321.123Z -> 2026-12-17 06:03:21 UTC
    return std::string(stamp.substr(0, 4)) + '-' + std::string(stamp.substr(4, 2)) + '-' +
           std::string(stamp.substr(6, 2)) + ' ' + std::string(stamp.substr(9, 2)) + ':' +
           std::string(stamp.substr(11, 2)) + ':' + std::string(stamp.substr(13, 2)) + " UTC";
}

std::optional<StoreHistory::Entry> entryNamed(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // At least one character of change word must sit between the '-' after the stamp and the
    // extension: 20 + 1 + 4 = 25, so the shortest name taken has 26 characters.
    if (name.size() <= StampLength + 1 + Extension.size() || name[StampLength] != '-' ||
        !name.ends_with(Extension)) {
        return std::nullopt;
    }
    const std::string_view stamp = std::string_view(name).substr(0, StampLength);
    // Checks only the 'T', '.' and 'Z' positions of the stamp.
    if (stamp[8] != 'T' || stamp[15] != '.' || stamp[19] != 'Z') return std::nullopt;
    const std::string_view word = std::string_view(name).substr(
        StampLength + 1, name.size() - StampLength - 1 - Extension.size());
    // A name whose word StoreChangeWords does not know is skipped, like a file of any other shape.
    const auto cause = StoreChangeWords::named(word);
    if (!cause) return std::nullopt;
    return StoreHistory::Entry{file, readableTime(stamp), *cause};
}

// The history folder made or found ours alone; the reason it is not otherwise.
std::string trust(const std::filesystem::path& history) {
    // Makes the missing folders above, then ensures the program folder and then the history
    // folder, outer first; the first problem found is returned.
    const auto programFolder = history.parent_path();
    platform::PrivateFolder::makeMissingParents(programFolder);
    for (const auto& each : {programFolder, history}) {
        if (auto problem = platform::PrivateFolder::ensure(each); !problem.empty()) return problem;
    }
    return {};
}

std::vector<StoreHistory::Entry> entriesIn(const std::filesystem::path& history) {
    std::vector<StoreHistory::Entry> entries;
    std::error_code error;
    // With the error_code form, an unreadable or missing folder yields no items, so the result is
    // an empty list and no exception is thrown.
    for (const auto& item : std::filesystem::directory_iterator(history, error)) {
        if (auto entry = entryNamed(item.path())) entries.push_back(std::move(*entry));
    }
    // Names start with the fixed-width UTC stamp, so sorting by name sorts by time, oldest first.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.file.filename() < b.file.filename(); });
    return entries;
}

void dropOldest(const std::filesystem::path& history) {
    auto entries = entriesIn(history);
    std::error_code error;
    // Removes the first size - Kept entries, the oldest; e.g. 53 entries drop indices 0 to 2 and
    // keep 50. Writing it as i + Kept < size avoids unsigned underflow when fewer than Kept exist.
    for (std::size_t i = 0; i + StoreHistory::Kept < entries.size(); ++i) {
        // A failed removal is ignored; the next successful keep calls dropOldest again.
        std::filesystem::remove(entries[i].file, error);
    }
}

// A free name at the time given, or a millisecond after a version kept at the same moment.
std::filesystem::path freeName(const std::filesystem::path& history, Clock::time_point now,
                               stormcrest::core::StoreChange why) {
    constexpr int Attempts = 1000;
    std::filesystem::path file;
    // Tries the given millisecond and up to 999 after it. Anything already at a name, even a
    // dangling link, makes that name taken.
    for (int i = 0; i < Attempts; ++i) {
        file = history / (stampOf(now + std::chrono::milliseconds(i)) + '-' +
                          std::string(StoreChangeWords::word(why)) + std::string(Extension));
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return file;
    }
    // When all 1000 are taken, the last name tried is handed to AtomicFile::replace anyway.
    return file;
}

// Logs the reason and returns false, so callers can write return notKept(...).
bool notKept(const std::string& why) {
    platform::DebugLog::write("store file's earlier version not kept: " + why);
    return false;
}

}  // namespace

// nullopt when XdgBaseFolder gives no state folder; otherwise <state>/stormcrest/history, neither
// checked nor created here.
std::optional<std::filesystem::path> StoreHistory::folder() {
    const auto base = platform::XdgBaseFolder::state();
    if (!base) return std::nullopt;
    return *base / "stormcrest" / "history";
}

bool StoreHistory::keep(const std::filesystem::path& store, std::span<const std::uint8_t> next,
                        stormcrest::core::StoreChange why, Clock::time_point now) {
    std::error_code error;
    // No store file yet means nothing to keep, which counts as success.
    if (!std::filesystem::exists(std::filesystem::symlink_status(store, error))) return true;
    // Reads at most StoreFileSize bytes; any read fault is logged with its description and nothing
    // is kept.
    const auto present = platform::BoundedFile::read(store, ConfigurationFile::StoreFileSize);
    if (!present.ok()) {
        return notKept(store.string() + ": " +
                       std::string(platform::BoundedFile::describe(present.fault)));
    }
    // Identical bytes would only duplicate what the store already holds, so nothing is written.
    if (std::equal(present.bytes.begin(), present.bytes.end(), next.begin(), next.end())) {
        return true;
    }
    const auto history = folder();
    if (!history) return notKept("no home folder to keep it in");
    // The folders are made and checked only once a version really needs keeping.
    if (auto problem = trust(*history); !problem.empty()) return notKept(problem);
    const auto file = freeName(*history, now, why);
    // On a failed write, false is returned and this version is lost; the caller still saves the
    // store.
    if (!platform::AtomicFile::replace(file, present.bytes)) {
        return notKept(file.string() + " cannot be written");
    }
    // Trimming happens only after a successful write, so the new copy counts among the Kept.
    dropOldest(*history);
    return true;
}

void StoreHistory::keepWhenStore(const std::filesystem::path& target,
                                 std::span<const std::uint8_t> next,
                                 stormcrest::core::StoreChange why) {
    const auto store = SharedFolder::storeFile();
    std::error_code error;
    // equivalent compares the files themselves, so a target reached by another path or a link
    // still matches. It returns false with error set when the files cannot be compared, and then
    // nothing is kept.
    if (store && std::filesystem::equivalent(target, *store, error)) keep(*store, next, why);
}

// Unlike keep, list never creates folders. A missing history folder gives an empty listing with no
// refusal, while a folder that fails the check gives its problem as the refusal.
StoreHistory::Listing StoreHistory::list() {
    const auto history = folder();
    if (!history) return {{}, "no home folder"};
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(*history, error))) return {};
    // Checks the parent folder first, then the history folder itself.
    for (const auto& each : {history->parent_path(), *history}) {
        if (auto problem = platform::PrivateFolder::check(each); !problem.empty()) {
            platform::DebugLog::write("store history not used: " + problem);
            return {{}, problem};
        }
    }
    return {entriesIn(*history), {}};
}

// Uses the same size bound as the live store, so a kept copy too long to be a store file gives
// nullopt.
std::optional<std::vector<std::uint8_t>> StoreHistory::read(const Entry& entry) {
    auto bytes = platform::BoundedFile::read(entry.file, ConfigurationFile::StoreFileSize);
    if (!bytes.ok()) return std::nullopt;
    return std::move(bytes.bytes);
}

}  // namespace suite
