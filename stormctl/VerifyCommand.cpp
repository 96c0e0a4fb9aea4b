#include "stormctl/VerifyCommand.h"

#include "core/ConfigurationDifference.h"
#include "core/ConfigurationMapper.h"
#include "stormctl/InputError.h"
#include "stormctl/PrintableText.h"
#include "stormctl/ProfileSelection.h"
#include "stormctl/StoreImageFile.h"

namespace stormctl {
namespace {

using stormcrest::core::ConfigurationDifference;
using stormcrest::core::ConfigurationImage;
using stormcrest::core::ConfigurationMapper;

// One profile takes a fifth of the time of all five.
ConfigurationImage readKeyboard(TransferSession& session,
                                const std::vector<std::size_t>& profiles) {
    const auto fault =
        profiles.size() == 1 ? session.readProfileBack(profiles.front()) : session.readBack();
    if (!fault.empty()) throw InputError("read-back failed: " + fault);
    return ConfigurationMapper::storeImage(session.model());
}

void report(const ConfigurationImage& expected, const ConfigurationImage& keyboard,
            const std::vector<std::size_t>& profiles, const std::string& name, std::ostream& out) {
    const auto changes = ConfigurationDifference::ofKeyboard(expected, keyboard, profiles);
    VerifyCommand::print(changes, name, "keyboard", out);
    if (!changes.empty()) {
        throw InputError("the keyboard differs from " + name + " in " +
                         std::to_string(changes.size()) +
                         (changes.size() == 1 ? " place" : " places"));
    }
}

}  // namespace

void VerifyCommand::verify(const std::string& file, int profile, std::ostream& out,
                           std::ostream& progress, const CommandDeadline& deadline) {
    const auto profiles = ProfileSelection::of(profile);
    const std::filesystem::path path =
        file.empty() ? StoreImageFile::defaultPath() : std::filesystem::path(file);
    const ConfigurationImage expected = StoreImageFile::read(path);
    TransferSession session(progress, deadline);
    if (auto fault = session.connect(); !fault.empty()) throw InputError(fault);
    const ConfigurationImage keyboard = readKeyboard(session, profiles);
    report(expected, keyboard, profiles, "file", out);
    out << "The keyboard holds what " << PrintableText::escaped(path.string()) << " holds ("
        << ProfileSelection::words(profile) << ").\n";
}

void VerifyCommand::afterUpload(TransferSession& session, std::size_t profile, std::ostream& out) {
    // What the upload sent: the launch records carry the keys' own launch codes by now.
    const ConfigurationImage sent = ConfigurationMapper::storeImage(session.model());
    const ConfigurationImage keyboard = readKeyboard(session, {profile});
    report(sent, keyboard, {profile}, "upload", out);
    out << "The keyboard holds what was uploaded to profile " << profile + 1 << ".\n";
}

void VerifyCommand::print(const std::vector<stormcrest::core::ConfigurationChange>& changes,
                          std::string_view before, std::string_view after, std::ostream& out) {
    for (const auto& change : changes) {
        out << PrintableText::escaped(ConfigurationDifference::line(change, before, after)) << '\n';
    }
}

}  // namespace stormctl
