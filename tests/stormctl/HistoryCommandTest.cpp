// The store file's earlier versions through stormctl: kept by a read-back into the store file,
// listed by history, put back by restore.
#include <sstream>

#include "EmulatedStormctl.h"
#include "SampleFiles.h"
#include "Workspace.h"
#include "core/CommandReport.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/FunctionCode.h"

namespace stormctl::test {
namespace {

using namespace stormcrest::core;

constexpr std::size_t Restored = 2;  // profile 3

std::uint16_t addressOf(const std::string& hex) {
    return static_cast<std::uint16_t>(std::stoul(hex.substr(2, 2), nullptr, 16) |
                                      (std::stoul(hex.substr(4, 2), nullptr, 16) << 8));
}

// Where an upload of the restored profile writes: its key area, its bindings, its lighting and
// the release of the preview.
bool restoredProfileWrite(std::uint16_t address) {
    const std::size_t keys = MemoryMap::profileAddress(Restored);
    return (address >= keys && address < keys + MemoryMap::ProfileAreaSize) ||
           // The binding writes carry the next profile's first four bindings as they are.
           (address >= MemoryMap::bindingAddress(Restored, 0) &&
            address <= MemoryMap::bindingAddress(Restored + 1, 0)) ||
           address == MemoryMap::lightingAddress(Restored) ||
           address == MemoryMap::PreviewControlCommand;
}

ConfigurationImage storeIn(const std::filesystem::path& file) {
    const auto bytes = platform::BoundedFile::read(file, ConfigurationFile::ReadLimit).bytes;
    auto parsed = ConfigurationFile::parse(ConfigurationFileKind::Store, bytes);
    return parsed.image.value_or(ConfigurationImage{});
}

class HistoryCommandTest : public EmulatedStormctl {
  protected:
    // The sample, and the keyboard holding it with profile 3's fifth key and profile 1's
    // lighting changed since.
    HistoryCommandTest() {
        changed.slots[SlotCount * Restored + 4].stored.record.bytes[0] = 0x50;  // RIGHT to LEFT
        changed.slots[SlotCount * Restored + 4].stored.record.bytes[2] = 0x50;
        changed.lighting[0] = 0x10;
    }

    const ConfigurationImage sample = ConfigurationMapper::storeImage(SampleFiles::model());
    ConfigurationImage changed = sample;
};

TEST_F(HistoryCommandTest, RestoringOneProfileUploadsOnlyItAndKeepsTheStoreItReplaces) {
    const auto store = useSharedFolder();
    ASSERT_TRUE(platform::AtomicFile::replace(store, SampleFiles::store()));
    const Memory before = memoryHolding(changed);
    startEmulator(before);

    // A read-back into the store file keeps the sample as version 1.
    const auto readback = stormctl({"readback", "-o", store.string()});
    ASSERT_EQ(readback.exitCode, 0) << readback.err;
    const auto listed = stormctl({"history"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(listed.out.find("  readback  "), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("profile 1: lighting"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("profile 3 hotkey 5: function\n"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("\n2  "), std::string::npos) << listed.out;
    const ConfigurationImage readBack = storeIn(store);
    const auto reportsBefore = emulator->featureReports().size();

    const auto restore = stormctl({"restore", "1", "--profile", "3", "--yes"});

    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_NE(restore.out.find("profile 3 hotkey 5 function: store file LEFT; version 1 RIGHT\n"),
              std::string::npos)
        << restore.out;
    EXPECT_EQ(restore.out.find("profile 1 "), std::string::npos) << restore.out;
    const auto reports = emulator->featureReports();
    std::size_t writes = 0;
    for (std::size_t i = reportsBefore; i < reports.size(); ++i) {
        if (reports[i].substr(0, 2) != "03") continue;
        ++writes;
        EXPECT_TRUE(restoredProfileWrite(addressOf(reports[i]))) << reports[i];
    }
    EXPECT_GT(writes, MemoryMap::ProfileAreaSize / MemoryMap::WriteLength);
    // The keyboard holds the sample's profile 3 and the rest as it was.
    const Memory after = [&] {
        stopEmulator();
        return platform::BoundedFile::read(memoryFile(), 1 << 20).bytes;
    }();
    const Memory expected = [&] {
        ConfigurationImage image = changed;
        image.slots[SlotCount * Restored + 4] = sample.slots[SlotCount * Restored + 4];
        return memoryHolding(image);
    }();
    ASSERT_EQ(after.size(), expected.size());
    for (std::size_t a = 0; a < after.size(); ++a) ASSERT_EQ(after[a], expected[a]) << a;
    // The store file takes the restored profile; the one it replaced is version 1 now.
    const ConfigurationImage restored = storeIn(store);
    EXPECT_EQ(restored.slots[SlotCount * Restored + 4], sample.slots[SlotCount * Restored + 4]);
    EXPECT_EQ(restored.lighting, readBack.lighting);
    const auto relisted = stormctl({"history"});
    EXPECT_NE(relisted.out.find("1  "), std::string::npos);
    EXPECT_NE(relisted.out.find("  restore  profile 3 hotkey 5: function\n"), std::string::npos)
        << relisted.out;
    EXPECT_NE(relisted.out.find("\n2  "), std::string::npos) << relisted.out;
}

// Without a yes the restore sends nothing and leaves the store file alone.
TEST_F(HistoryCommandTest, RestoreAsksFirst) {
    const auto store = useSharedFolder();
    ASSERT_TRUE(platform::AtomicFile::replace(store, SampleFiles::store()));
    startEmulator(memoryHolding(changed));
    ASSERT_EQ(stormctl({"readback", "-o", store.string()}).exitCode, 0);
    const auto current = platform::BoundedFile::read(store, 1 << 20).bytes;
    const auto reportsBefore = emulator->featureReports().size();
    for (const char* answer : {"n\n", "\n", "", "yes please\n"}) {
        const auto result = Workspace::run({"restore", "1"}, answer);
        EXPECT_EQ(result.status, 1) << answer;
        EXPECT_NE(result.out.find("Upload it to the keyboard? [y/N] "), std::string::npos);
        EXPECT_NE(result.out.find("profile 3 hotkey 5 function: store file LEFT; version 1 RIGHT"),
                  std::string::npos)
            << result.out;
        EXPECT_EQ(result.err, "stormctl: not restored: nothing was uploaded\n") << answer;
    }
    EXPECT_EQ(emulator->featureReports().size(), reportsBefore);
    EXPECT_TRUE(platform::BoundedFile::read(store, 1 << 20).bytes == current);
}

TEST_F(HistoryCommandTest, RestoreOfAVersionNotKeptSaysSo) {
    useSharedFolder();
    const auto result = Workspace::run({"restore", "3", "--yes"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "stormctl: no version 3 in the history (0 kept)\n");
}

}  // namespace
}  // namespace stormctl::test
