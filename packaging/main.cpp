// Run by the install step: records the installation in the machine hive (the folder named by
// STORMCREST_MACHINE_HIVE) and creates the shared documents folder.
//
//   machine_hive_setup --app-path DIR/ --display-version V [--documents DIR] [--destdir DIR]
//                      [--without-documents]
//
// Without --documents the folder is the installing user's data folder. --without-documents, for
// a package's hive, records no folder and creates none: no user installs a package. --destdir is
// prepended where the folder is created, not to the paths recorded. Exit 0 when done, 1 with the
// reason on standard error, 2 for bad usage.
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "packaging/DocumentsFolder.h"
#include "packaging/InstallingUser.h"
#include "packaging/MachineHiveRecord.h"
#include "platform/posix/FileRegistry.h"

namespace {

using Options = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view KnownOptions[] = {"--app-path", "--display-version", "--documents",
                                             "--destdir"};
constexpr std::string_view WithoutDocuments = "--without-documents";

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name(argv[i]);
        if (name == WithoutDocuments) {
            options[std::string(name)] = "";
            --i;
            continue;
        }
        bool known = false;
        for (const auto option : KnownOptions) known = known || option == name;
        if (!known || i + 1 >= argc) return std::nullopt;
        options[std::string(name)] = argv[i + 1];
    }
    if (!options.contains("--app-path") || !options.contains("--display-version"))
        return std::nullopt;
    if (options.contains(WithoutDocuments) && options.contains("--documents")) return std::nullopt;
    return options;
}

std::string optionOr(const Options& options, std::string_view name, std::string fallback) {
    const auto found = options.find(name);
    return found == options.end() ? fallback : found->second;
}

struct DocumentsChoice {
    std::filesystem::path recorded;
    std::optional<packaging::InstallingUser> owner;  // set when created as another user
};

std::optional<DocumentsChoice> chooseDocuments(const Options& options, bool staged) {
    const std::string chosen = optionOr(options, "--documents", "");
    const auto user = packaging::InstallingUser::detect();
    // A staged install belongs to whoever packages it; ownership is settled when it is unpacked.
    const bool forSudoCaller = !staged && user && user->actsForSudoCaller();
    if (!chosen.empty()) {
        return DocumentsChoice{chosen, forSudoCaller ? user : std::nullopt};
    }
    if (!user) {
        std::cerr << "no data folder for the installing user (HOME unset?); "
                     "set STORMCREST_SHARED_DOCUMENTS_DIR\n";
        return std::nullopt;
    }
    return DocumentsChoice{packaging::DocumentsFolder::defaultFor(*user),
                           forSudoCaller ? user : std::nullopt};
}

std::optional<std::string> createDocuments(const DocumentsChoice& choice,
                                           const std::string& destdir) {
    if (!choice.recorded.is_absolute()) {
        return "the shared documents folder \"" + choice.recorded.string() + "\" must be absolute";
    }
    const std::filesystem::path target = destdir + choice.recorded.string();
    if (choice.owner) {
        return packaging::DocumentsFolder::createPrivateAs(target, choice.owner->uid(),
                                                           choice.owner->gid());
    }
    return packaging::DocumentsFolder::createPrivate(target);
}

int recordWithoutDocuments(const Options& options) {
    const packaging::MachineHiveRecord record{optionOr(options, "--app-path", ""), std::nullopt,
                                              optionOr(options, "--display-version", "")};
    if (const auto problem = record.write()) {
        std::cerr << "machine hive: " << *problem << '\n';
        return 1;
    }
    std::cout << "-- Machine hive: "
              << platform::FileRegistry::hiveFile(platform::Hive::Machine).string() << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: machine_hive_setup --app-path DIR/ --display-version V "
                     "[--documents DIR | --without-documents] [--destdir DIR]\n";
        return 2;
    }
    const std::string destdir = optionOr(*options, "--destdir", "");
    if (options->contains(WithoutDocuments)) return recordWithoutDocuments(*options);
    const auto documents = chooseDocuments(*options, !destdir.empty());
    if (!documents) return 1;
    if (const auto problem = createDocuments(*documents, destdir)) {
        std::cerr << "shared documents folder: " << *problem << '\n';
        return 1;
    }
    const packaging::MachineHiveRecord record{optionOr(*options, "--app-path", ""),
                                              documents->recorded,
                                              optionOr(*options, "--display-version", "")};
    if (const auto problem = record.write()) {
        std::cerr << "machine hive: " << *problem << '\n';
        return 1;
    }
    std::cout << "-- Machine hive: "
              << platform::FileRegistry::hiveFile(platform::Hive::Machine).string()
              << "\n-- Shared documents folder: " << destdir << documents->recorded.string()
              << '\n';
    return 0;
}
