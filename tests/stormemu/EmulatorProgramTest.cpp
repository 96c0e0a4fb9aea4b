#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <regex>

#include <nlohmann/json.hpp>

#include "EmulatorFixture.h"
#include "EmulatorLog.h"
#include "device/SeqPacketSocket.h"

namespace stormemu::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::TempFolder;

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A socket file whose emulator died without removing it.
void leaveStaleSocket(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

class EmulatorProgramTest : public EmulatorFixture {};

TEST_F(EmulatorProgramTest, StopsCleanlyOnSignalsAndKeepsItsSocketPrivate) {
    for (int signal : {SIGTERM, SIGINT}) {
        auto emulator = start();
        EXPECT_EQ(modeOf(runtime), 0700u);
        EXPECT_EQ(modeOf(socketPath()), 0600u);
        EXPECT_EQ(std::filesystem::status(socketPath()).type(), std::filesystem::file_type::socket);
        EXPECT_EQ(emulator->stop(signal), 0) << emulator->standardError();
        EXPECT_FALSE(std::filesystem::exists(socketPath())) << signal;
    }
}

TEST_F(EmulatorProgramTest, VerbsPrintTheReplyAndExitNonZeroOnFailure) {
    auto emulator = start();
    TestClient subscriber;
    subscriber.subscribe();

    const Finished profile = verb({"profile", "3"});
    EXPECT_EQ(profile.exitCode, 0) << profile.err;
    EXPECT_EQ(subscriber.nextInput(), (Bytes{2, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(verb({"press-launch", "--profile", "1", "--slot", "2"}).exitCode, 0);
    EXPECT_EQ(subscriber.nextInput(), (Bytes{2, 0, 0, 0x99, 0, 0, 0, 0}));
    EXPECT_EQ(subscriber.nextInput(), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));

    const Finished status = verb({"status"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(status.out)["activeProfile"], 3);
    const Finished dump = verb({"dump"});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(dump.out)["profiles"].size(), 5u);

    const Finished badKey = verb({"media", "louder"});
    EXPECT_EQ(badKey.exitCode, 1);
    EXPECT_NE(badKey.err.find("media needs"), std::string::npos) << badKey.err;
    const Finished nobody = verb({"status", "--name", "elsewhere"});
    EXPECT_EQ(nobody.exitCode, 1);
    EXPECT_NE(nobody.err.find("no emulator runs"), std::string::npos) << nobody.err;
}

// Answers held back by --delay-replies wait for their client as much as those queued: a client
// that asks and never reads is cut off once they pass its bound, long before the first is due,
// and the emulator goes on serving the others.
TEST_F(EmulatorProgramTest, AnswersHeldBackCountAgainstAClientThatNeverReads) {
    auto emulator = start({"--delay-replies", "600000"});
    auto asker = device::SeqPacketSocket::connect(socketPath());
    ASSERT_TRUE(asker);
    ASSERT_TRUE(asker->send(wire::subscribe()));
    // Each read held back costs more than 20 bytes: far past the bound of 1 MiB.
    constexpr std::size_t Plenty = 100000;
    const auto read = wire::setFeature(1, Bytes{4, 0, 0, 0, 0, 0, 0, 0});
    std::size_t sent = 0;
    while (sent < Plenty && asker->send(read)) ++sent;

    std::vector<std::uint8_t> packet;
    EXPECT_EQ(asker->receive(packet, TestClient::Patience),
              device::SeqPacketSocket::Receive::Closed);
    EXPECT_LT(sent, Plenty);
    TestClient other;
    EXPECT_TRUE(other.control("status").ok);
    EXPECT_NE(emulator->standardError().find("stopped reading; disconnected"), std::string::npos);
}

TEST_F(EmulatorProgramTest, MemoryFileOutlivesARestart) {
    const std::string memory = (temp / "memory.bin").string();
    {
        auto emulator = start({"--memory", memory});
        TestClient client;
        EXPECT_TRUE(client.setFeature(1, {3, 0x40, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F, 0x30}).ok);
        EXPECT_EQ(emulator->stop(SIGTERM), 0);
    }
    EXPECT_EQ(std::filesystem::file_size(memory), 0x10000u);
    auto emulator = start({"--memory", memory});
    TestClient client;
    client.subscribe();
    client.setFeature(2, {4, 0x40, 0x1F, 0, 0, 0, 0, 0});
    EXPECT_EQ(client.nextInput(), (Bytes{4, 0x40, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F, 0x30}));
}

// The keyboard was told something it cannot keep: the exit says so.
TEST_F(EmulatorProgramTest, MemoryLostAtTheEndExitsNonZero) {
    const auto memory = temp / "memory.bin";
    auto emulator = start({"--memory", memory.string()});
    std::filesystem::create_directory(memory);  // nothing can be renamed over a folder
    TestClient client;
    EXPECT_TRUE(client.setFeature(1, {3, 0x40, 0x1F, 0x2C, 0x2D, 0x2E, 0x2F, 0x30}).ok);
    EXPECT_EQ(emulator->stop(SIGTERM), 1);
    EXPECT_NE(emulator->standardError().find("memory not saved"), std::string::npos)
        << emulator->standardError();
}

TEST_F(EmulatorProgramTest, StaleSocketIsReplacedLiveOneRefused) {
    leaveStaleSocket(socketPath());
    auto first = start();
    TestClient client;
    client.send(wire::hello());
    EXPECT_EQ(client.nextType(), wire::PacketType::Device);

    const Finished second = verb({"run"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already runs"), std::string::npos) << second.err;
    client.send(wire::hello());
    EXPECT_EQ(client.nextType(), wire::PacketType::Device);
    EXPECT_TRUE(std::filesystem::exists(socketPath()));
}

TEST_F(EmulatorProgramTest, LogHasOneJsonObjectPerReport) {
    const auto log = temp / "reports.jsonl";
    auto emulator = start({"--log", log.string()});
    {
        TestClient client;
        client.subscribe();
        client.setFeature(1, {3, 4, 0, 1, 2, 3, 4, 5});
        client.setFeature(2, {4, 4, 0, 0, 0, 0, 0, 0});
        client.nextInput();
        client.setFeature(3, {7});
    }
    EXPECT_EQ(emulator->stop(SIGTERM), 0);

    const auto lines = EmulatorLog::read(log);
    const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z)");
    for (const auto& line : lines) {
        EXPECT_TRUE(line.wellFormed);
        EXPECT_TRUE(std::regex_match(line.time, stamp)) << line.time;
        EXPECT_EQ(line.attachment, "socket");
    }
    const auto has = [&](const char* dir, const char* kind, const char* bytes) {
        return std::any_of(lines.begin(), lines.end(), [&](const EmulatorLogEntry& l) {
            return l.direction == dir && l.kind == kind && l.bytes == bytes;
        });
    };
    EXPECT_TRUE(has("in", "feature", "0304000102030405"));
    EXPECT_TRUE(has("in", "feature", "0404000000000000"));
    EXPECT_TRUE(has("out", "input", "0404000102030405"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines.back().note.empty());
}

// A user without the keyboard sees what it would light: each change of the light in the log,
// and the light of now from status.
TEST_F(EmulatorProgramTest, LogRecordsEachChangeOfTheLightAndStatusShowsIt) {
    const auto log = temp / "reports.jsonl";
    auto emulator = start({"--log", log.string()});
    {
        TestClient client;
        client.setFeature(1, {3, 0x03, 0xFF, 0, 2, 0, 0, 0});     // preview profile 2
        client.setFeature(2, {3, 0x02, 0xFF, 10, 20, 30, 0, 0});  // colour
        client.setFeature(3, {3, 0x01, 0xFF, 0, 0, 0, 0, 0});     // logo off
        client.setFeature(4, {3, 0x00, 0xFF, 1, 0, 0, 0, 0});     // level low
        client.setFeature(5, {3, 0x00, 0xFF, 1, 0, 0, 0, 0});     // no change
    }
    const Finished status = verb({"status"});
    EXPECT_EQ(status.exitCode, 0) << status.err;
    EXPECT_EQ(
        nlohmann::json::parse(status.out)["light"],
        (nlohmann::json{
            {"red", 10}, {"green", 20}, {"blue", 30}, {"logo", 0}, {"level", 1}, {"preview", 2}}));
    {
        TestClient client;
        client.setFeature(6, {3, 0x03, 0xFF, 1, 0, 0, 0, 0});  // preview ends
    }
    EXPECT_EQ(emulator->stop(SIGTERM), 0);

    EXPECT_EQ(EmulatorLog::reports(log, "state", "light"),
              (std::vector<std::string>{"ff0000010302", "0a141e010302", "0a141e000302",
                                        "0a141e000102", "ff0000010300"}));
}

TEST_F(EmulatorProgramTest, FaultSwitchesDropDelayAndUnplug) {
    auto emulator = start({"--drop-replies", "2", "--delay-replies", "30", "--unplug-after", "5"});
    TestClient client;
    client.subscribe();
    // Every second reply is dropped; the others still follow their SetFeatureDone.
    for (std::uint8_t read = 1; read <= 4; ++read) {
        EXPECT_TRUE(client.setFeature(read, {4, read, 0, 0, 0, 0, 0, 0}).ok);
        if (read % 2 == 1) {
            EXPECT_EQ(client.nextInput(), (Bytes{4, read, 0, 0, 0, 0, 0, 0}));
        }
    }
    EXPECT_TRUE(client.setFeature(5, {3, 4, 0, 1, 1, 1, 1, 1}).ok);
    EXPECT_EQ(client.nextType(), wire::PacketType::Removed);
    EXPECT_FALSE(client.setFeature(6, {3, 4, 0, 1, 1, 1, 1, 1}).ok);
}

TEST_F(EmulatorProgramTest, AnotherDevicesIdsAndDescriptor) {
    TempFolder::writeBytes(temp / "descriptor.hex", "05 0C 09 01 A1 01 C0\n");
    auto emulator = start({"--vendor", "0xABCD", "--product", "42", "--descriptor",
                           (temp / "descriptor.hex").string()});
    TestClient client;
    client.send(wire::hello());
    const auto device = wire::decodeDevice(client.next());
    ASSERT_TRUE(device);
    EXPECT_EQ(device->vendorId, 0xABCD);
    EXPECT_EQ(device->productId, 42);
    EXPECT_EQ(device->reportDescriptor, (Bytes{0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xC0}));
}

TEST_F(EmulatorProgramTest, StartsUnpluggedWhenAsked) {
    auto emulator = start({"--unplugged"});
    TestClient client;
    client.send(wire::hello());
    EXPECT_EQ(client.nextType(), wire::PacketType::Removed);
}

TEST_F(EmulatorProgramTest, RefusesToStartWithAClearMessage) {
    TempFolder::writeBytes(temp / "broken.hex", "05 0");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    std::vector<Case> cases{
        {{"run", "--no-socket"}, "--no-socket needs --uhid"},
        {{"run", "--vendor", "0x12345"}, "not a USB id"},
        {{"run", "--descriptor", (temp / "broken.hex").string()}, "not valid hex"},
        {{"run", "--log", (temp / "missing" / "log").string()}, "cannot open log file"},
    };
    if (!std::filesystem::exists("/dev/uhid")) cases.push_back({{"run", "--uhid"}, "/dev/uhid"});
    for (const Case& c : cases) {
        const Finished finished = verb(c.args);
        EXPECT_NE(finished.exitCode, 0) << c.message;
        EXPECT_NE(finished.err.find(c.message), std::string::npos) << finished.err;
        EXPECT_FALSE(std::filesystem::exists(socketPath())) << c.message;
    }
}

// Whoever can write in the runtime folder could answer as the keyboard: the emulator refuses a
// folder that is not its user's alone, creates nothing through a link and changes no mode.
TEST_F(EmulatorProgramTest, RefusesARuntimeFolderThatIsNotPrivate) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    fs::permissions(elsewhere, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* message;
    };
    const Case cases[] = {
        {"link", [&] { fs::create_directory_symlink(elsewhere, runtime); }, "symbolic link"},
        {"open",
         [&] {
             fs::create_directory(runtime);
             fs::permissions(runtime, fs::perms::all);
         },
         "other users"},
        {"file", [&] { TempFolder::writeBytes(runtime, "x"); }, "not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const Finished finished = verb({"run"});
        EXPECT_NE(finished.exitCode, 0);
        EXPECT_NE(finished.err.find(c.message), std::string::npos) << finished.err;
        EXPECT_TRUE(fs::is_empty(elsewhere));
        EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::all);
        fs::remove_all(runtime);
    }
}

}  // namespace
}  // namespace stormemu::test
