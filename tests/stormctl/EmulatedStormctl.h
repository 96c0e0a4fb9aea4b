#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "RunningEmulator.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "core/ConfigurationImage.h"
#include "core/KeyCodeTable.h"
#include "core/MemoryMap.h"
#include "platform/posix/AtomicFile.h"
#include "platform/posix/BoundedFile.h"
#include "platform/posix/FileRegistry.h"

namespace stormctl::test {

// stormctl run as a user runs it against an emulator on a memory file, as fast as the emulator
// answers, with the shared folder and the state folder inside the test's own folder.
class EmulatedStormctl : public ::testing::Test {
  protected:
    using Memory = std::vector<std::uint8_t>;

    EmulatedStormctl() {
        environment.set("STORMEMU_RUNTIME_DIR", (temp / "run").string());
        environment.set("STORMCREST_HID_BUSES", "emulator");
        environment.set("STORMCREST_MACHINE_HIVE", (temp / "machine").string());
        // The per-user documents folder, used when the machine hive names none.
        environment.set("XDG_DATA_HOME", (temp / "data").string());
        environment.set("STORMCTL_PACE", "fast");
        environment.set("XDG_STATE_HOME", (temp / "state").string());
    }

    // The keyboard's memory holding a store image, as an upload of every profile leaves it.
    static Memory memoryHolding(const stormcrest::core::ConfigurationImage& image) {
        using namespace stormcrest::core;
        Memory memory(MemoryMap::AddressSpaceSize, 0);
        for (std::size_t i = 0; i < image.slots.size(); ++i) {
            const auto& bytes = image.slots[i].stored.record.bytes;
            std::copy(bytes.begin(), bytes.end(),
                      memory.begin() + MemoryMap::KeyAreaStart +
                          static_cast<std::ptrdiff_t>(TKeyRecord::Size * i));
        }
        for (std::size_t i = 0; i < image.bindings.size(); ++i)
            memory[MemoryMap::BindingsStart + i] = KeyCodeTable::deviceCode(image.bindings[i]);
        for (std::size_t i = 0; i < image.lighting.size(); ++i)
            memory[MemoryMap::LightingStart + i] = static_cast<std::uint8_t>(image.lighting[i]);
        return memory;
    }

    void startEmulator(const Memory& memory, std::vector<std::string> extra = {}) {
        ASSERT_TRUE(platform::AtomicFile::replace(memoryFile(), memory));
        std::vector<std::string> args{"--memory", memoryFile().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        emulator = std::make_unique<testsupport::RunningEmulator>(
            testsupport::RunningEmulator::Start{"keyboard", args, temp.path(), true});
    }
    void stopEmulator() {
        if (emulator) emulator->stop(SIGTERM);
        emulator.reset();
    }
    testsupport::Finished stormctl(const std::vector<std::string>& args) {
        return testsupport::runToEnd(STORMCTL_BINARY, args, temp.path());
    }
    std::filesystem::path memoryFile() const { return temp / "memory.bin"; }

    // The configuration program's shared folder in the test's folder; its store file.
    std::filesystem::path useSharedFolder() {
        const auto documents = temp / "docs";
        temp.makePrivateFolders(documents / "ZentorVyrel");
        EXPECT_TRUE(platform::FileRegistry::writeString(
            platform::Hive::Machine,
            u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
            u"Common Documents", documents.u16string(), platform::CreateKey::Yes));
        return documents / "ZentorVyrel" / "KFile.ZN3";
    }
    std::filesystem::path historyFolder() const {
        return temp / "state" / "stormcrest" / "history";
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    std::unique_ptr<testsupport::RunningEmulator> emulator;
};

}  // namespace stormctl::test
