/*
 * Stores launch paths in an INI file: profile p and slot s become section "Profile<p>" and key
 * "<s>", both as decimal text. Each write first makes sure the file's folder exists and is the
 * user's alone, and refuses otherwise. A write then goes through the INI layer either one value at
 * a time or a whole profile inside one update. Reads pass a single space as the default answer.
 */
#include "suite/LaunchPathFile.h"

#include <string>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "platform/posix/IniFile.h"
#include "platform/posix/PrivateFolder.h"

namespace suite {
namespace {

// The default handed to readString for an absent entry; SharedLaunchPaths::read gives the same
// single space when no file is located.
constexpr std::u16string_view NoPath = u" ";
constexpr std::size_t PathBufferUnits = 1024;

// Uses std::to_string and widens each ASCII digit to one UTF-16 unit, e.g. 12 -> u"12".
std::u16string decimal(std::size_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// Profile 3 gives u"Profile3"; the key for a slot is the bare decimal, so slot 0 is u"0".
std::u16string sectionFor(std::size_t profile) {
    return u"Profile" + decimal(profile);
}

}  // namespace

LaunchPathFile::LaunchPathFile(std::filesystem::path file) : file_(std::move(file)) {}

bool LaunchPathFile::ensureFolder() const {
    // A bare file name has no folder to check, so the write goes ahead relative to the working
    // folder.
    if (!file_.has_parent_path()) return true;
    // Folders made open to others would leave the shared folder untrusted from then on.
    platform::PrivateFolder::makeMissingParents(file_.parent_path());
    // An empty problem string means the folder passed; any other text is logged and the write is
    // refused.
    const std::string problem = platform::PrivateFolder::ensure(file_.parent_path());
    if (problem.empty()) return true;
    platform::DebugLog::write("launch path not stored: " + problem);
    return false;
}

bool LaunchPathFile::write(std::size_t profile, std::size_t slot, std::u16string_view path) {
    if (!ensureFolder()) return false;
    return platform::IniFile::writeString(file_, sectionFor(profile), decimal(slot), path);
}

bool LaunchPathFile::writeProfile(std::size_t profile, const ProfilePaths& paths) {
    if (!ensureFolder()) return false;
    const std::u16string section = sectionFor(profile);
    // Slots become keys 0 to size-1 in order; the callback returns false at the first key the
    // document refuses and tries no later slot.
    return platform::IniFile::update(file_, [&](platform::IniDocument& document) {
        for (std::size_t slot = 0; slot < paths.size(); ++slot) {
            if (!document.set(section, decimal(slot), paths[slot])) return false;
        }
        return true;
    });
}

std::u16string LaunchPathFile::read(std::size_t profile, std::size_t slot) const {
    return platform::IniFile::readString(file_, sectionFor(profile), decimal(slot), NoPath,
                                         PathBufferUnits);
}

}  // namespace suite
