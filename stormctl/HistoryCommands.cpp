#include "stormctl/HistoryCommands.h"

#include <optional>
#include <string>

#include "core/ConfigurationDifference.h"
#include "core/StoreChangeWords.h"
#include "stormctl/InputError.h"
#include "stormctl/PrintableText.h"
#include "stormctl/ProfilePart.h"
#include "stormctl/ProfileSelection.h"
#include "stormctl/StoreImageFile.h"
#include "stormctl/TransferSession.h"
#include "stormctl/UploadCheck.h"
#include "stormctl/VerifyCommand.h"
#include "suite/ConfigurationFiles.h"
#include "suite/StoreHistory.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationDifference;
using stormcrest::core::ConfigurationImage;
using suite::StoreHistory;

std::vector<StoreHistory::Entry> entries() {
    auto listing = StoreHistory::list();
    if (!listing.refusal.empty()) throw InputError("history not used: " + listing.refusal);
    return std::move(listing.entries);
}

std::optional<ConfigurationImage> imageOf(const StoreHistory::Entry& entry) {
    const auto bytes = StoreHistory::read(entry);
    if (!bytes) return std::nullopt;
    try {
        return StoreImageFile::parse(entry.file.string(), *bytes);
    } catch (const InputError&) {
        return std::nullopt;
    }
}

std::optional<ConfigurationImage> currentStore() {
    const auto file = StoreImageFile::defaultPath();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return std::nullopt;
    return StoreImageFile::read(file);
}

// The profiles given taken from `from`, the rest from `into`.
ConfigurationImage withProfiles(ConfigurationImage into, const ConfigurationImage& from,
                                const std::vector<std::size_t>& profiles) {
    using namespace stormcrest::core;
    for (const std::size_t p : profiles) {
        for (std::size_t s = 0; s < SlotCount; ++s)
            into.slots[SlotCount * p + s] = from.slots[SlotCount * p + s];
        for (std::size_t k = 0; k < BindingsPerProfile; ++k)
            into.bindings[BindingsPerProfile * p + k] = from.bindings[BindingsPerProfile * p + k];
        for (std::size_t i = 0; i < LightBytesPerProfile; ++i)
            into.lighting[LightBytesPerProfile * p + i] =
                from.lighting[LightBytesPerProfile * p + i];
    }
    return into;
}

bool confirmed(std::istream& in, std::ostream& prompt) {
    prompt << "Upload it to the keyboard? [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(in, answer)) return false;
    return answer == "y" || answer == "Y" || answer == "yes";
}

}  // namespace

void HistoryCommands::list(std::ostream& out) {
    const auto kept = entries();
    if (kept.empty()) {
        out << "No earlier versions of the store file are kept.\n";
        return;
    }
    const auto all = ProfileSelection::of(0);
    // Each version is compared with the one that replaced it; the latest with the store file.
    std::optional<ConfigurationImage> after;
    try {
        after = currentStore();
    } catch (const InputError&) {
        after.reset();
    }
    std::vector<std::string> lines;
    for (std::size_t i = kept.size(); i-- > 0;) {
        const auto image = imageOf(kept[i]);
        std::string summary = "unreadable";
        if (image && after) {
            summary = ConfigurationDifference::summary(
                ConfigurationDifference::betweenFiles(*image, *after, all));
        } else if (image) {
            summary = "replaced by a file that cannot be read";
        }
        const std::size_t number = kept.size() - i;
        lines.push_back(std::to_string(number) + "  " + kept[i].time + "  " +
                        std::string(stormcrest::core::StoreChangeWords::word(kept[i].replacedBy)) +
                        "  " + summary);
        after = image;
    }
    for (const auto& line : lines) out << PrintableText::escaped(line) << '\n';
}

void HistoryCommands::restore(int number, int profile, bool yes, std::istream& in,
                              std::ostream& out, std::ostream& progress,
                              const CommandDeadline& deadline) {
    const auto profiles = ProfileSelection::of(profile);
    const auto kept = entries();
    if (number < 1 || static_cast<std::size_t>(number) > kept.size()) {
        throw InputError("no version " + std::to_string(number) + " in the history (" +
                         std::to_string(kept.size()) + " kept)");
    }
    const auto& entry = kept[kept.size() - static_cast<std::size_t>(number)];
    const auto restored = imageOf(entry);
    if (!restored) throw InputError(entry.file.string() + ": not a store file that can be read");
    for (const std::size_t p : profiles) {
        const int shown = static_cast<int>(p) + 1;
        if (auto fault = UploadCheck::firstFault(ProfilePart::of(*restored, p), shown);
            !fault.empty()) {
            throw InputError(entry.file.string() + ": " + fault);
        }
    }
    const auto current = currentStore();
    if (current) {
        const auto changes = ConfigurationDifference::betweenFiles(*current, *restored, profiles);
        if (changes.empty()) out << "Version " << number << " holds what the store file holds.\n";
        VerifyCommand::print(changes, "store file", "version " + std::to_string(number), out);
    } else {
        out << "There is no store file to compare with.\n";
    }
    out << "Restore version " << number << " (" << entry.time << ") to "
        << ProfileSelection::words(profile) << ".\n";
    if (!yes && !confirmed(in, out)) throw InputError("not restored: nothing was uploaded");

    TransferSession session(progress, deadline);
    if (auto fault = session.connect(); !fault.empty()) throw InputError(fault);
    for (const std::size_t p : profiles) {
        if (auto fault = session.upload(ProfilePart::of(*restored, p), p); !fault.empty()) {
            throw InputError("upload of profile " + std::to_string(p + 1) + " failed: " + fault);
        }
    }
    // The store file holds what the keyboard now holds, as after the program's own upload; with
    // no store file to take the other profiles from, only a whole restore makes one.
    if (!current && profile != 0) {
        out << "Restored version " << number << " to " << ProfileSelection::words(profile)
            << "; no store file was made.\n";
        return;
    }
    const auto saved = suite::ConfigurationFiles::saveStoreImage(
        current ? withProfiles(*current, *restored, profiles) : *restored,
        stormcrest::core::StoreChange::Restore);
    if (saved != suite::ConfigurationFiles::Outcome::Done) {
        throw InputError(std::string("uploaded, but the store file was not saved: ") +
                         suite::ConfigurationFiles::describe(saved));
    }
    out << "Restored version " << number << " to " << ProfileSelection::words(profile) << ".\n";
}

}  // namespace stormctl
