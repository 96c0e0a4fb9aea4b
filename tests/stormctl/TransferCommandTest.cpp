// stormctl upload and readback (and build where it shares their output) as a user runs them,
// against an emulator, as fast as it answers
// (STORMCTL_PACE=fast; the keyboard's own pace is measured by the transfer timing benchmark).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <unistd.h>

#include <cstring>

#include <functional>
#include <memory>

#include "ChildProcess.h"
#include "EmulatedStormctl.h"
#include "RunningEmulator.h"
#include "SampleFiles.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "core/ConfigurationFile.h"
#include "core/KeyCodeTable.h"
#include "core/MemoryMap.h"
#include "device/KeyboardReportDescriptor.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/FileRegistry.h"

namespace stormctl::test {

using namespace testsupport;
namespace {

using namespace stormcrest::core;
using Memory = std::vector<std::uint8_t>;

constexpr std::size_t Chosen = 2;  // profile 3

// A keyboard memory with something in every area the suite reaches, and past its ends.
Memory patternedMemory() {
    Memory memory(65536, 0);
    for (std::size_t a = MemoryMap::KeyAreaStart; a <= MemoryMap::KeyAreaEnd; ++a) {
        memory[a] = static_cast<std::uint8_t>(a * 7 + 3);
    }
    for (std::size_t i = 0; i < MemoryMap::BindingCount; ++i) {
        memory[MemoryMap::BindingsStart + i] =
            KeyCodeTable::deviceCode(static_cast<std::int32_t>(1 + i * 5));
    }
    for (std::size_t i = 0; i < 4; ++i)
        memory[MemoryMap::BindingsStart + 20 + i] = static_cast<std::uint8_t>(0x11 * (i + 1));
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        const std::size_t at = MemoryMap::lightingAddress(p);
        memory[at] = static_cast<std::uint8_t>(40 * p);
        memory[at + 1] = 200;
        memory[at + 2] = static_cast<std::uint8_t>(p);
        memory[at + 3] = static_cast<std::uint8_t>(p % 2);
        memory[at + 4] = static_cast<std::uint8_t>(p % 4);
    }
    return memory;
}

// The keyboard's report descriptor with its Report ID items left out: its reports then carry no
// identifier, and the programs read its input reports behind a 0.
std::string withoutReportIds() {
    std::string bytes;
    const auto& descriptor = device::KeyboardReportDescriptor;
    for (std::size_t at = 0; at < descriptor.size();) {
        const std::size_t dataSize = descriptor[at] & 3u;
        const std::size_t itemSize = 1 + (dataSize == 3 ? 4 : dataSize);
        const bool reportId = (descriptor[at] & 0xFCu) == 0x84u;
        if (!reportId) bytes.append(descriptor.begin() + at, descriptor.begin() + at + itemSize);
        at += itemSize;
    }
    return bytes;
}

// The addresses that an upload of the chosen profile may change.
bool inChosenProfile(std::size_t address) {
    const std::size_t keys = MemoryMap::profileAddress(Chosen);
    const std::size_t bindings = MemoryMap::bindingAddress(Chosen, 0);
    const std::size_t lighting = MemoryMap::lightingAddress(Chosen);
    return (address >= keys && address < keys + MemoryMap::ProfileAreaSize) ||
           (address >= bindings && address < bindings + 4) ||
           (address >= lighting && address < lighting + 5);
}

class TransferCommandTest : public EmulatedStormctl {
  protected:
    // An emulator on the memory file as the test left it, logging the reports it receives.
    void startEmulator(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--memory", memoryFile().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        emulator = std::make_unique<RunningEmulator>(
            RunningEmulator::Start{"keyboard", args, temp.path(), true});
    }
    bool anyReportSent() const { return !emulator->featureReports().empty(); }
    Memory memoryAfterExit() {
        emulator->stop(SIGTERM);
        return platform::BoundedFile::read(memoryFile(), 1 << 20).bytes;
    }
};

TEST_F(TransferCommandTest, UploadThenReadBackGivesTheProfileAndLeavesTheRestAlone) {
    const Memory before = patternedMemory();
    ASSERT_TRUE(platform::AtomicFile::replace(memoryFile(), before));
    const auto storeFile = temp / "sample.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(storeFile, SampleFiles::store()));
    startEmulator();

    const auto upload = stormctl({"upload", storeFile.string(), "--profile", "3"});
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
    const auto readback = stormctl({"readback", "-o", (temp / "back.ZN3").string()});
    ASSERT_EQ(readback.exitCode, 0) << readback.err;

    const KeyboardModel sample = SampleFiles::model();
    const auto backFile =
        platform::BoundedFile::read(temp / "back.ZN3", ConfigurationFile::ReadLimit);
    ASSERT_TRUE(backFile.ok());
    const auto back = ConfigurationFile::parse(ConfigurationFileKind::Store, backFile.bytes).image;
    ASSERT_TRUE(back);
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            const TKeyRecord& read = back->slots[SlotCount * p + s].stored.record;
            if (p == Chosen) {
                EXPECT_EQ(read, sample.slot({p, s}).keyRecord) << s;
            } else {
                const std::size_t at = MemoryMap::keyRecordAddress(p, s);
                EXPECT_TRUE(std::equal(read.bytes.begin(), read.bytes.end(),
                                       before.begin() + static_cast<long>(at)))
                    << p << " " << s;
            }
        }
    }
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(back->bindings[4 * Chosen + k], sample.bindings[4 * Chosen + k]);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back->lighting[5 * Chosen + i], sample.lightBytes[5 * Chosen + i]);
    }

    // Nothing outside the chosen profile changed, not even the bytes the writes carry.
    const Memory after = memoryAfterExit();
    for (std::size_t a = 0; a < after.size(); ++a) {
        if (!inChosenProfile(a)) {
            ASSERT_EQ(after[a], before[a]) << "address " << a;
        }
    }
}

TEST_F(TransferCommandTest, TransfersThatCannotCompleteSaySo) {
    const auto storeFile = temp / "sample.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(storeFile, SampleFiles::store()));
    struct Row {
        const char* what;
        bool emulator;
        std::vector<std::string> emulatorArgs;
        std::vector<std::string> command;
        const char* message;
    };
    const std::string out = (temp / "out.ZN3").string();
    const std::string idless = (temp / "idless.desc").string();
    TempFolder::writeBytes(idless, withoutReportIds());
    for (const Row& row : {
             Row{"no keyboard",
                 false,
                 {},
                 {"upload", storeFile.string(), "--profile", "1"},
                 "no keyboard found"},
             Row{"no keyboard", false, {}, {"readback", "-o", out}, "no keyboard found"},
             Row{"unplugged in an upload",
                 true,
                 {"--unplug-after", "40"},
                 {"upload", storeFile.string(), "-p", "2"},
                 "went away"},
             Row{"unplugged in a read-back",
                 true,
                 {"--unplug-after", "60"},
                 {"readback", "-o", out},
                 "went away"},
             Row{"no replies in an upload",
                 true,
                 {"--drop-replies", "1"},
                 {"upload", storeFile.string(), "-p", "2", "--timeout", "1"},
                 "timed out: not done within --timeout 1 s"},
             Row{"no replies in a read-back",
                 true,
                 {"--drop-replies", "1"},
                 {"readback", "-o", out, "--timeout", "1"},
                 "timed out: not done within --timeout 1 s"},
             // Its replies never reach the tool: both say so after a few unanswered reads,
             // long before the timeout.
             Row{"no report identifiers in an upload",
                 true,
                 {"--descriptor", idless},
                 {"upload", storeFile.string(), "-p", "2", "--timeout", "30"},
                 "upload of profile 2 failed: the keyboard does not answer reads"},
             Row{"no report identifiers in a read-back",
                 true,
                 {"--descriptor", idless},
                 {"readback", "-o", out, "--timeout", "30"},
                 "read-back failed: the keyboard does not answer reads"},
             Row{"a profile that does not exist",
                 false,
                 {},
                 {"upload", storeFile.string(), "-p", "6"},
                 "out of range"},
         }) {
        if (row.emulator) startEmulator(row.emulatorArgs);
        const auto result = stormctl(row.command);
        EXPECT_EQ(result.exitCode, 1) << row.what;
        EXPECT_NE(result.err.find(row.message), std::string::npos)
            << row.what << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << row.what;
        if (emulator) emulator->stop(SIGTERM);
        emulator.reset();
    }
}

// What the keyboard cannot take is refused before anything is sent, naming the place and value.
TEST_F(TransferCommandTest, UploadRefusesFilesAndValuesTheKeyboardCannotTake) {
    const Memory before = patternedMemory();
    ASSERT_TRUE(platform::AtomicFile::replace(memoryFile(), before));
    startEmulator();
    struct Row {
        const char* what;
        std::function<void(Memory&)> damage;
        std::string fault;
    };
    for (const Row& row : {
             Row{"a store file one byte short", [](Memory& b) { b.pop_back(); },
                 "file of 116947 bytes is neither a store file"},
             Row{"logo 255",
                 [](Memory& b) {
                     SampleFiles::putU32(b, SampleFiles::storeLightingOffset(Chosen, 3), 255);
                 },
                 "profile 3 light: logo 255 is out of range 0..1"},
             Row{"level 255",
                 [](Memory& b) {
                     SampleFiles::putU32(b, SampleFiles::storeLightingOffset(Chosen, 4), 255);
                 },
                 "profile 3 light: level 255 is out of range 0..3"},
             Row{"red 256",
                 [](Memory& b) {
                     SampleFiles::putU32(b, SampleFiles::storeLightingOffset(Chosen, 0), 256);
                 },
                 "profile 3 light: red 256 is out of range 0..255"},
             Row{"function 18",
                 [](Memory& b) {
                     SampleFiles::putU16(
                         b, SampleFiles::functionEntryOffset(SlotCount * Chosen + 3), 18);
                 },
                 "profile 3 hotkey 4: function 18 is out of range 0..17"},
             Row{"bound key 105",
                 [](Memory& b) {
                     SampleFiles::putU32(b, SampleFiles::storeBindingOffset(Chosen, 1), 105);
                 },
                 "profile 3 hotkey 12 binding: key 105 is out of range 0..104"},
         }) {
        Memory file = SampleFiles::store();
        row.damage(file);
        const auto path = temp / "damaged.ZN3";
        ASSERT_TRUE(platform::AtomicFile::replace(path, file));
        const auto result = stormctl({"upload", path.string(), "--profile", "3"});
        EXPECT_EQ(result.exitCode, 1) << row.what;
        EXPECT_NE(result.err.find(path.string() + ": " + row.fault), std::string::npos)
            << row.what << ": " << result.err;
    }
    EXPECT_FALSE(anyReportSent());
    EXPECT_TRUE(memoryAfterExit() == before);
}

// A damaged profile that is not uploaded does not stand in the way of one that is.
TEST_F(TransferCommandTest, UploadChecksOnlyTheProfileItWrites) {
    Memory file = SampleFiles::store();
    SampleFiles::putU32(file, SampleFiles::storeLightingOffset(0, 3), 255);
    const auto path = temp / "damaged.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(path, file));
    startEmulator();
    const auto result = stormctl({"upload", path.string(), "--profile", "3"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// A read-back whose file could not be written is refused before the keyboard is asked anything.
TEST_F(TransferCommandTest, ReadBackChecksItsOutputFirst) {
    startEmulator();
    const auto existing = temp / "existing.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(existing, SampleFiles::store()));
    std::filesystem::create_directory(temp / "folder");
    std::filesystem::create_symlink(existing, temp / "link.ZN3");
    std::filesystem::create_directory(temp / "locked");
    std::filesystem::permissions(
        temp / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Row {
        std::filesystem::path output;
        const char* fault;
    };
    std::vector<Row> rows = {
        {temp / "missing" / "out.ZN3", "its folder does not exist"},
        {existing / "out.ZN3", "its folder does not exist"},
        {temp / "folder", "is a folder"},
        {temp / "link.ZN3", "is a symbolic link, which is never written through"},
    };
    // Permissions do not hold the superuser back.
    if (::geteuid() != 0)
        rows.push_back({temp / "locked" / "out.ZN3", "its folder cannot be written"});
    for (const Row& row : rows) {
        const auto result = stormctl({"readback", "-o", row.output.string()});
        EXPECT_EQ(result.exitCode, 1) << row.output;
        EXPECT_EQ(result.err, "stormctl: " + row.output.string() +
                                  ": cannot write the read-back here: " + row.fault + "\n");
    }
    EXPECT_FALSE(anyReportSent());
    EXPECT_TRUE(platform::BoundedFile::read(existing, ConfigurationFile::ReadLimit).bytes ==
                SampleFiles::store());
    std::filesystem::permissions(temp / "locked", std::filesystem::perms::owner_all);
}

// What lies at an output's name: its inode, its kind and permissions, and a regular file's bytes.
struct Target {
    ino_t inode = 0;
    mode_t mode = 0;
    std::string bytes;

    friend bool operator==(const Target&, const Target&) = default;
};

Target targetAt(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_mode,
            S_ISREG(info.st_mode) ? TempFolder::readBytes(path) : std::string()};
}

bool makeSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

bool makeReadOnlyFile(const std::filesystem::path& path) {
    TempFolder::writeBytes(path, "an older file");
    return ::chmod(path.c_str(), 0444) == 0;
}

// build and readback replace a regular file or create one, and nothing else: what else lies at
// the name, or a read-only file not forced, is refused before any work, and stays as it was.
TEST_F(TransferCommandTest, OutputsOtherThanRegularFilesAreRefusedAndLeftAsTheyWere) {
    startEmulator();
    const auto profileFile = temp / "in.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(profileFile, SampleFiles::profile()));
    const auto dumped = stormctl({"dump", profileFile.string()});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
    const auto json = temp / "in.json";
    TempFolder::writeBytes(json, dumped.out);
    struct Row {
        const char* what;
        std::function<bool(const std::filesystem::path&)> make;
        const char* fault;
    };
    const std::vector<Row> rows = {
        {"a FIFO", [](const auto& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "is a FIFO, which is never replaced"},
        {"a socket", makeSocket, "is a socket, which is never replaced"},
        // The null device's numbers, in the test's own folder: only the superuser makes one.
        {"a device",
         [](const auto& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "is a device, which is never replaced"},
        {"a read-only file", makeReadOnlyFile, "is read-only; --force replaces it"},
    };
    const auto target = temp / "target";
    for (const Row& row : rows) {
        for (const std::string verb : {"build", "readback"}) {
            if (!row.make(target)) {
                std::cout << "cannot make " << row.what << " here; not tried\n";
                break;
            }
            const Target before = targetAt(target);
            const auto result = verb == "build"
                                    ? stormctl({"build", json.string(), "-o", target.string()})
                                    : stormctl({"readback", "-o", target.string()});
            EXPECT_EQ(result.exitCode, 1) << verb << " " << row.what;
            const std::string what = verb == "build" ? "the file" : "the read-back";
            EXPECT_EQ(result.err, "stormctl: " + target.string() + ": cannot write " + what +
                                      " here: " + row.fault + "\n")
                << verb << " " << row.what;
            EXPECT_TRUE(targetAt(target) == before) << verb << " " << row.what;
            std::filesystem::remove(target);
        }
    }
    for (const std::string verb : {"build", "readback"}) {
        const auto result = verb == "build" ? stormctl({"build", json.string(), "-o", ""})
                                            : stormctl({"readback", "-o", ""});
        EXPECT_EQ(result.exitCode, 1) << verb;
        EXPECT_EQ(result.err, "stormctl: the output file's name is empty\n") << verb;
    }
    EXPECT_FALSE(anyReportSent());
}

// --force replaces a read-only file, which keeps its permissions.
TEST_F(TransferCommandTest, ForceReplacesAReadOnlyOutput) {
    startEmulator();
    const auto profileFile = temp / "in.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(profileFile, SampleFiles::profile()));
    const auto dumped = stormctl({"dump", profileFile.string()});
    TempFolder::writeBytes(temp / "in.json", dumped.out);
    const auto target = temp / "target";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"build", (temp / "in.json").string()},
          std::vector<std::string>{"readback"}}) {
        ASSERT_TRUE(makeReadOnlyFile(target));
        auto arguments = command;
        arguments.insert(arguments.end(), {"-o", target.string(), "--force"});
        const auto result = stormctl(arguments);
        EXPECT_EQ(result.exitCode, 0) << command[0] << ": " << result.err;
        const auto written = platform::BoundedFile::read(target, ConfigurationFile::ReadLimit);
        EXPECT_EQ(written.bytes.size(), command[0] == "build" ? ConfigurationFile::ProfileFileSize
                                                              : ConfigurationFile::StoreFileSize)
            << command[0];
        EXPECT_EQ(targetAt(target).mode & 07777, 0444u) << command[0];
        std::filesystem::remove(target);
    }
}

// The keys would start what the launch-path file names: an upload that cannot write it sends
// nothing, so that the keyboard and the file stay in step.
TEST_F(TransferCommandTest, UploadWhoseLaunchPathsCannotBeWrittenSendsNothing) {
    const auto programFolder = useSharedFolder().parent_path();
    const auto target = temp / "elsewhere.ini";
    TempFolder::writeBytes(target, "[Profile2]\n0=/usr/bin/old\n");
    std::filesystem::create_symlink(target, programFolder / "LaunchPath.ini");
    const auto storeFile = temp / "sample.ZN3";
    ASSERT_TRUE(platform::AtomicFile::replace(storeFile, SampleFiles::store()));
    const Memory before = patternedMemory();
    ASSERT_TRUE(platform::AtomicFile::replace(memoryFile(), before));
    startEmulator();

    const auto result = stormctl({"upload", storeFile.string(), "--profile", "3"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("the launch paths could not be written"), std::string::npos)
        << result.err;
    EXPECT_EQ(TempFolder::readBytes(target), "[Profile2]\n0=/usr/bin/old\n");
    EXPECT_TRUE(memoryAfterExit() == before);
}

}  // namespace
}  // namespace stormctl::test
