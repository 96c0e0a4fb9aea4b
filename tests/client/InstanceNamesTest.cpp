/*
 * Checks that each program's instance name opens a channel that other programs find by the window
 * class and title they search for, and that no other instance name finds it. Each case listens on
 * its name's channel inside a fresh runtime folder. It then looks the channel up by the literal
 * class and title and by every name in EveryName.
 */
#include <gtest/gtest.h>

#include <array>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "client/InstanceNames.h"

using client::InstanceName;
using client::InstanceNames;

namespace {

// The names as the programs that look for them spell them.
struct NameCase {
    const char* what;
    InstanceName name;
    const char* windowClass;
    const char* title;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.what;
}

// All three instance names; in each test, exactly the one with the same class and title must find
// the running channel.
const std::array<InstanceName, 3> EveryName{InstanceNames::ConfigurationProgram,
                                            InstanceNames::TrayCompanion, InstanceNames::Popup};

// Each test gets its own runtime folder, as each login does.
class InstanceNamesTable : public testing::TestWithParam<NameCase> {
  protected:
    // Points XDG_RUNTIME_DIR at this test's temporary folder, so channels from a real session or
    // an earlier test cannot be found.
    InstanceNamesTable() { environment.set("XDG_RUNTIME_DIR", runtime.path().string()); }

    // Declared before environment, so the folder exists when the variable is set and is removed
    // only after the variable is restored.
    testsupport::TempFolder runtime;
    testsupport::ScopedEnvironment environment;
};

}  // namespace

TEST_P(InstanceNamesTable, ARunningProgramIsFoundByItsPairAndByNoOtherName) {
    const NameCase& c = GetParam();
    platform::InstanceChannel running = c.name.channel();
    ASSERT_TRUE(running.listen(nullptr, {}));

    // The literal strings in the case must reach the same channel, so a changed spelling in
    // InstanceNames fails here.
    EXPECT_TRUE(platform::InstanceChannel(c.windowClass, c.title).findRunning());
    for (const InstanceName& other : EveryName) {
        // Compares the spelled strings, not the objects, so any two names sharing a class and
        // title would both be expected to find it.
        const bool same = std::string_view(other.windowClass) == c.name.windowClass &&
                          std::string_view(other.title) == c.name.title;
        EXPECT_EQ(other.channel().findRunning(), same) << other.windowClass;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InstanceNamesTable,
    testing::Values(
        // Its own second start and the tray companion look for the main window.
        NameCase{"configurationProgram", InstanceNames::ConfigurationProgram, "TZnForm3", ""},
        NameCase{"trayCompanion", InstanceNames::TrayCompanion, "TApplication",
                 "ZentorVyrelTrayicon"},
        NameCase{"popup", InstanceNames::Popup, "OSDPOP", "Osdpop"}),
    [](const testing::TestParamInfo<NameCase>& param) { return param.param.what; });
