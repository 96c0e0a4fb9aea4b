#include "stormctl/Run.h"

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "stormctl/CommandDeadline.h"
#include "stormctl/Commands.h"
#include "stormctl/HistoryCommands.h"
#include "stormctl/InputError.h"
#include "stormctl/PrintableText.h"
#include "stormctl/VerifyCommand.h"

namespace stormctl {
namespace {

constexpr int Success = 0;
constexpr int InputFault = 1;
constexpr int UsageFault = 2;
// A day is longer than any transfer; the waits count milliseconds in an int.
constexpr int LongestTimeoutSeconds = 24 * 60 * 60;

struct Arguments {
    std::string file;
    std::string json;
    std::string output;
    std::string as;
    int profile = 0;  // 0: all, where a command takes all
    bool force = false;
    int timeoutSeconds = 120;
    int version = 0;
    bool verify = false;
    bool yes = false;
};

std::optional<DocumentKind> namedKind(const std::string& as) {
    if (as == "store") return DocumentKind::Store;
    if (as == "profile") return DocumentKind::Profile;
    return std::nullopt;
}

// The transfer verbs need an event loop; the file verbs do not.
std::unique_ptr<QCoreApplication> eventLoopFor(int argc, const char* const* argv) {
    if (QCoreApplication::instance() != nullptr) return nullptr;
    static int loopArgc = 1;
    static char name[] = "stormctl";
    static char* loopArgv[] = {name, nullptr};
    (void)argc;
    (void)argv;
    return std::make_unique<QCoreApplication>(loopArgc, loopArgv);
}

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream& in) {
    CLI::App app{
        "Lists, dumps and builds the keyboard's store, profile and macro files, and uploads them\n"
        "to the keyboard or reads it back.",
        "stormctl"};
    app.require_subcommand(1);
    Arguments arguments;
    auto* show = app.add_subcommand("show", "List a store, profile or macro file");
    show->add_option("FILE", arguments.file, "File to list")->required();
    auto* dump = app.add_subcommand("dump", "Write a file's content as JSON to standard output");
    dump->add_option("FILE", arguments.file, "File to dump")->required();
    auto* build = app.add_subcommand("build", "Write a file from the JSON that dump gives");
    build->add_option("JSON", arguments.json, "JSON file, or - for standard input")->required();
    build->add_option("-o,--output", arguments.output, "File to write")->required();
    auto* upload = app.add_subcommand(
        "upload", "Write one profile of a profile or store file into the keyboard");
    upload->add_option("FILE", arguments.file, "Profile file, or store file")->required();
    upload
        ->add_option("-p,--profile", arguments.profile,
                     "Keyboard profile 1..5 to write (and to take from a store file)")
        ->required();
    auto* readback =
        app.add_subcommand("readback", "Read the keyboard's whole memory into a store file");
    readback->add_option("-o,--output", arguments.output, "Store file to write")->required();
    upload->add_flag("--verify", arguments.verify, "Read the profile back and list what differs");
    auto* verify = app.add_subcommand(
        "verify", "Read the keyboard's memory and list where it differs from a store file");
    verify->add_option("FILE", arguments.file, "Store file (default: the program's store file)");
    auto* history =
        app.add_subcommand("history", "List the earlier versions of the program's store file");
    auto* restore =
        app.add_subcommand("restore", "Upload an earlier version of the store file again");
    restore->add_option("N", arguments.version, "Version number, as history lists it")->required();
    restore->add_flag("-y,--yes", arguments.yes, "Do not ask before uploading");
    for (auto* chooser : {verify, restore}) {
        chooser->add_option("-p,--profile", arguments.profile, "Only this profile 1..5")
            ->check(CLI::Range(1, 5));
    }
    for (auto* reader : {show, dump, upload}) {
        reader
            ->add_option("--as", arguments.as,
                         "Read the file as this kind whatever its size: store or profile")
            ->check(CLI::IsMember({"store", "profile"}));
    }
    for (auto* writer : {build, readback}) {
        writer->add_flag("--force", arguments.force, "Replace the output file even if read-only");
    }
    for (auto* transfer : {upload, readback, verify, restore}) {
        transfer
            ->add_option("--timeout", arguments.timeoutSeconds,
                         "Give up when the whole command has run this many seconds")
            ->check(CLI::Range(1, LongestTimeoutSeconds));
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, out, err) == 0 ? Success : UsageFault;
    }
    const CommandDeadline deadline{std::chrono::seconds(arguments.timeoutSeconds)};
    const auto as = namedKind(arguments.as);
    const OutputFile output(arguments.output, arguments.force);

    try {
        if (show->parsed()) Commands::show(arguments.file, as, out);
        if (dump->parsed()) Commands::dump(arguments.file, as, out);
        if (build->parsed()) Commands::build(arguments.json, output, in);
        if (history->parsed()) HistoryCommands::list(out);
        if (upload->parsed() || readback->parsed() || verify->parsed() || restore->parsed()) {
            const auto loop = eventLoopFor(argc, argv);
            if (upload->parsed())
                Commands::upload(arguments.file, as, arguments.profile, err, deadline,
                                 arguments.verify ? &out : nullptr);
            if (readback->parsed()) Commands::readback(output, err, deadline);
            if (verify->parsed())
                VerifyCommand::verify(arguments.file, arguments.profile, out, err, deadline);
            if (restore->parsed()) {
                HistoryCommands::restore(arguments.version, arguments.profile, arguments.yes, in,
                                         out, err, deadline);
            }
        }
    } catch (const InputError& error) {
        // File names come from the user and faults may quote the file: neither may fake a line.
        err << "stormctl: " << PrintableText::escaped(error.what()) << '\n';
        return InputFault;
    }
    return Success;
}

}  // namespace stormctl
