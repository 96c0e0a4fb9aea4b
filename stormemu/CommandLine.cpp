#include "stormemu/CommandLine.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "device/EmulatorRuntime.h"
#include "device/KeyboardReportDescriptor.h"
#include "shared/BuildSettings.h"
#include "stormemu/DescriptorFile.h"
#include "stormemu/Emulator.h"
#include "stormemu/EmulatorOptions.h"
#include "stormemu/SignalWatch.h"
#include "stormemu/SocketClient.h"

namespace stormemu {
namespace {

namespace wire = device::wire;

constexpr int Success = 0;
constexpr int Failure = 1;
constexpr int UsageFault = 2;
constexpr std::chrono::seconds ControlTimeout{10};

struct RunArguments {
    std::string memory;
    std::string log;
    std::string descriptor;
    std::string vendor;
    std::string product;
    std::uint32_t dropReplies = 0;
    std::uint32_t delayReplies = 0;
    std::uint32_t unplugAfter = 0;
    bool uhid = false;
    bool noSocket = false;
    bool unplugged = false;
};

struct VerbArguments {
    std::string value;
    std::string profile;
    std::string slot;
};

// 0x-prefixed hexadecimal or decimal, 0..0xFFFF.
std::uint16_t usbId(const std::string& text, std::uint16_t fallback) {
    if (text.empty()) return fallback;
    std::string_view digits = text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 0xFFFF) {
        throw std::invalid_argument("not a USB id (0x0000..0xFFFF): " + text);
    }
    return static_cast<std::uint16_t>(value);
}

void addRunOptions(CLI::App& run, RunArguments& a, std::string& name) {
    run.add_option("--name", name, "Emulator name; the socket is <runtime folder>/<name>.sock");
    run.add_option("--memory", a.memory, "Keep the device memory in this file across restarts");
    run.add_option("--log", a.log, "Append every report received and sent as JSON lines");
    run.add_flag("--uhid", a.uhid, "Also create a kernel HID device through /dev/uhid");
    run.add_flag("--no-socket", a.noSocket, "Do not listen on a socket (needs --uhid)");
    run.add_option("--vendor", a.vendor, "USB vendor id to announce (default: the build's)");
    run.add_option("--product", a.product, "USB product id to announce (default: the build's)");
    run.add_option("--descriptor", a.descriptor,
                   "Serve this report descriptor (hex or binary file)");
    run.add_option("--drop-replies", a.dropReplies, "Drop every Nth read reply");
    run.add_option("--delay-replies", a.delayReplies,
                   "Hold every answer back this many milliseconds");
    run.add_option("--unplug-after", a.unplugAfter, "Unplug once after N feature reports");
    run.add_flag("--unplugged", a.unplugged, "Start unplugged");
}

EmulatorOptions emulatorOptions(const RunArguments& a, const std::string& name) {
    EmulatorOptions options;
    options.name = name;
    if (!a.memory.empty()) options.memoryFile = a.memory;
    if (!a.log.empty()) options.logFile = a.log;
    options.uhid = a.uhid;
    options.socket = !a.noSocket;
    options.startUnplugged = a.unplugged;
    options.vendorId = usbId(a.vendor, shared::KeyboardVendorId);
    options.productId = usbId(a.product, shared::KeyboardProductId);
    if (a.descriptor.empty()) {
        options.descriptor.assign(device::KeyboardReportDescriptor.begin(),
                                  device::KeyboardReportDescriptor.end());
    } else {
        options.descriptor = DescriptorFile::load(a.descriptor);
    }
    options.faults = {a.dropReplies, a.unplugAfter};
    options.replyDelay = std::chrono::milliseconds(a.delayReplies);
    return options;
}

int serve(const EmulatorOptions& options, std::ostream& err) {
    SignalWatch signals;  // before anything can be interrupted half-way
    Emulator emulator(options);
    if (emulator.run(signals.fd())) return Success;
    err << "stormemu: memory not saved; the last changes are lost\n";
    return Failure;
}

int control(const std::string& name, const std::string& line, std::ostream& out,
            std::ostream& err) {
    SocketClient client(device::EmulatorRuntime::socketPath(name));
    if (!client.send(wire::control(line))) throw std::runtime_error("cannot send to the emulator");
    const auto packet = client.receive(wire::PacketType::ControlReply, ControlTimeout);
    const auto reply = packet ? wire::decodeControlReply(*packet) : std::nullopt;
    if (!reply) throw std::runtime_error("no reply from the emulator");
    (reply->ok ? out : err) << (reply->ok ? "" : "stormemu: ") << reply->text << '\n';
    return reply->ok ? Success : Failure;
}

// The command line a verb sends; the emulator checks it and says what is wrong.
std::string commandLine(const std::string& verb, const VerbArguments& v) {
    std::string line = verb;
    if (!v.value.empty()) line += " " + v.value;
    if (!v.profile.empty()) line += " --profile " + v.profile;
    if (!v.slot.empty()) line += " --slot " + v.slot;
    return line;
}

std::vector<CLI::App*> addVerbs(CLI::App& app, VerbArguments& v, std::string& name) {
    std::vector<CLI::App*> verbs;
    const auto add = [&](const char* verb, const char* help) {
        verbs.push_back(app.add_subcommand(verb, help));
        verbs.back()->add_option("--name", name, "Name of the emulator to talk to");
        return verbs.back();
    };
    CLI::App* launch = add("press-launch", "Press and release a launch key");
    launch->add_option("CODE", v.value, "Launch code 0x98..0xDD");
    launch->add_option("--profile", v.profile, "Profile 1..5 (with --slot)");
    launch->add_option("--slot", v.slot, "Slot 1..14 (with --profile)");
    add("profile", "Make profile N active; sends the status notice")
        ->add_option("N", v.value, "Profile 1..5")
        ->required();
    add("media", "Press and release a media key")
        ->add_option("KEY", v.value, "playpause|volup|voldown|prev|next|stop")
        ->required();
    add("fan", "Start or stop the fan; sends the status notice")
        ->add_option("STATE", v.value, "on|off")
        ->required();
    add("unplug", "Unplug the device");
    add("plug", "Plug the device back in");
    add("dump", "Print memory and state as JSON");
    add("status", "Print plug, active profile, fan and the light shown now as JSON");
    return verbs;
}

}  // namespace

int CommandLine::run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"A virtual keyboard for the suite, and the commands to steer it.", "stormemu"};
    app.require_subcommand(1);
    std::string name(device::EmulatorRuntime::DefaultName);
    RunArguments runArguments;
    VerbArguments verbArguments;
    CLI::App* runApp =
        app.add_subcommand("run", "Serve the virtual keyboard until SIGINT or SIGTERM");
    addRunOptions(*runApp, runArguments, name);
    const std::vector<CLI::App*> verbs = addVerbs(app, verbArguments, name);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error, out, err) == 0 ? Success : UsageFault;
    }
    try {
        if (runApp->parsed()) return serve(emulatorOptions(runArguments, name), err);
        for (const CLI::App* verb : verbs) {
            if (verb->parsed()) {
                return control(name, commandLine(verb->get_name(), verbArguments), out, err);
            }
        }
    } catch (const std::invalid_argument& error) {
        err << "stormemu: " << error.what() << '\n';
        return UsageFault;
    } catch (const std::exception& error) {
        err << "stormemu: " << error.what() << '\n';
        return Failure;
    }
    return UsageFault;
}

}  // namespace stormemu
