// stormctl verify and upload --verify against an emulator.
#include <algorithm>
#include <functional>

#include "EmulatedStormctl.h"
#include "SampleFiles.h"
#include "core/ConfigurationMapper.h"

namespace stormctl::test {
namespace {

using namespace stormcrest::core;

std::size_t recordByte(std::size_t profile, std::size_t slot, std::size_t offset) {
    return MemoryMap::keyRecordAddress(profile, slot) + offset;
}

class VerifyCommandTest : public EmulatedStormctl {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform::AtomicFile::replace(storeFile, SampleFiles::store()));
    }

    const ConfigurationImage sample = ConfigurationMapper::storeImage(SampleFiles::model());
    const std::filesystem::path storeFile = temp / "sample.ZN3";
};

// Each row changes the keyboard's memory against the file in one place; all are read back at
// once, and each is named in the model's words, in the order of the keys.
TEST_F(VerifyCommandTest, NamesWhatTheKeyboardHoldsDifferently) {
    struct Row {
        const char* what;
        std::function<void(Memory&)> change;
        std::string line;
    };
    const std::vector<Row> rows = {
        {"another shortcut",
         [](Memory& m) { m[recordByte(0, 0, 2)] = m[recordByte(0, 0, 4)] = 0x1B; },
         "profile 1 hotkey 1 function: file COPY; keyboard CUT\n"},
        {"a macro's keys and repeat mode",
         [](Memory& m) {
             m[recordByte(0, 1, 2)] = 0x05;
             m[recordByte(0, 1, 40)] = TKeyRecord::KindOneTime;
         },
         "profile 1 hotkey 2 keys: file Left Shift press, A press 0.3 s, A release, Left Shift "
         "release 0.5 s; keyboard Left Shift press, B press 0.3 s, A release, Left Shift release "
         "0.5 s\n"
         "profile 1 hotkey 2 repeat mode: file repeat while held; keyboard one-time\n"},
        {"a launch code", [](Memory& m) { m[recordByte(0, 2, 0)] = m[recordByte(0, 2, 2)] = 0x9B; },
         "profile 1 hotkey 3 launch code: file 0x9A; keyboard 0x9B\n"},
        {"a lighting level", [](Memory& m) { m[MemoryMap::lightingAddress(3) + 4] = 3; },
         "profile 4 lighting: file #123456, logo off, level 1; keyboard #123456, logo off, level "
         "3\n"},
        {"a binding",
         [](Memory& m) { m[MemoryMap::bindingAddress(4, 2)] = KeyCodeTable::deviceCode(1); },
         "profile 5 hotkey 13 binding: file key 58 (L-Shift); keyboard key 1 (Esc)\n"},
    };
    Memory memory = memoryHolding(sample);
    std::string lines;
    for (const Row& row : rows) {
        row.change(memory);
        lines += row.line;
    }
    startEmulator(memory);

    const auto result = stormctl({"verify", storeFile.string()});

    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, lines);
    EXPECT_NE(result.err.find("stormctl: the keyboard differs from file in 6 places"),
              std::string::npos)
        << result.err;
}

// Bytes after a record's last event mean nothing, and a profile not asked for is not compared.
TEST_F(VerifyCommandTest, HoldsTheSameWhereOnlyWhatDoesNotCountDiffers) {
    Memory memory = memoryHolding(sample);
    memory[recordByte(2, 4, 10)] = 0x55;                               // after RIGHT's last event
    memory[recordByte(0, 0, 2)] = memory[recordByte(0, 0, 4)] = 0x1B;  // profile 1
    startEmulator(memory);
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    };
    for (const Row& row : {
             Row{{"verify", storeFile.string(), "--profile", "3"},
                 0,
                 "The keyboard holds what " + storeFile.string() + " holds (profile 3).\n"},
             Row{{"verify", storeFile.string()},
                 1,
                 "profile 1 hotkey 1 function: file COPY; keyboard CUT\n"},
         }) {
        const auto result = stormctl(row.args);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
        EXPECT_EQ(result.out, row.out);
    }
}

// A keyboard that goes away part-way leaves nothing said about its memory, and nothing written.
TEST_F(VerifyCommandTest, KeyboardGoneMidReadIsAFailure) {
    const auto store = useSharedFolder();
    ASSERT_TRUE(platform::AtomicFile::replace(store, SampleFiles::store()));
    startEmulator(memoryHolding(sample), {"--unplug-after", "60"});

    const auto result = stormctl({"verify"});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("stormctl: read-back failed: the keyboard went away"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(platform::BoundedFile::read(store, 1 << 20).bytes == SampleFiles::store());
    EXPECT_FALSE(std::filesystem::exists(temp / "state"));
}

// The program's store file is what verify compares with when no file is named.
TEST_F(VerifyCommandTest, ComparesWithTheStoreFileByDefault) {
    const auto store = useSharedFolder();
    Memory file = SampleFiles::store();
    ASSERT_TRUE(platform::AtomicFile::replace(store, file));
    Memory memory = memoryHolding(sample);
    memory[MemoryMap::lightingAddress(0)] = 0x00;
    startEmulator(memory);

    const auto result = stormctl({"verify"});

    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out,
              "profile 1 lighting: file #FF0000, logo on, level 3; keyboard #000000, logo on, "
              "level 3\n");
}

TEST_F(VerifyCommandTest, UploadReadsBackWhatItWrote) {
    struct Row {
        const char* what;
        std::vector<std::string> emulatorArgs;
        int exitCode;
        std::string out;
        std::string err;
    };
    // The upload of a profile sends under 150 reports; reading that profile back after it some
    // 140 more, not the whole memory's 650.
    const std::vector<Row> rows = {
        {"kept", {}, 0, "The keyboard holds what was uploaded to profile 3.\n", ""},
        {"unplugged in the read-back after it",
         {"--unplug-after", "200"},
         1,
         "",
         "stormctl: read-back failed: the keyboard went away"},
    };
    for (const Row& row : rows) {
        startEmulator(Memory(MemoryMap::AddressSpaceSize, 0x33), row.emulatorArgs);
        const auto result = stormctl({"upload", storeFile.string(), "-p", "3", "--verify"});
        EXPECT_EQ(result.exitCode, row.exitCode) << row.what << ": " << result.err;
        EXPECT_EQ(result.out, row.out) << row.what;
        EXPECT_NE(result.err.find(row.err), std::string::npos) << row.what << ": " << result.err;
        if (row.exitCode == 0) {
            const auto reports = emulator->featureReports();
            const auto keyReads =
                std::count_if(reports.begin(), reports.end(), [](const std::string& hex) {
                    return hex.starts_with("04") && hex.size() >= 6 &&
                           std::stoi(hex.substr(4, 2) + hex.substr(2, 2), nullptr, 16) <
                               static_cast<int>(MemoryMap::KeyAreaEnd);
                });
            // The first byte of profile 4, kept by the upload; then profile 3's records.
            EXPECT_LT(keyReads, 130) << row.what;
        }
        stopEmulator();
    }
}

}  // namespace
}  // namespace stormctl::test
