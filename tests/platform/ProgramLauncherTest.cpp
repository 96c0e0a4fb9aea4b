#include "platform/posix/ProgramLauncher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordingSpawner.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace platform::test {

using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// A folder holding an executable, a document, a subfolder, an executable with a hostile name,
// and a script and a binary that may not run.
class LaunchFolder {
  public:
    LaunchFolder() {
        makeFile("tool", 0755);
        makeFile("notes.txt", 0644, "Notes\n");
        makeFile("it's a \"tool\"; $(rm -rf x) `id` -v", 0755);
        makeFile("script", 0644);
        makeFile("binary", 0644,
                 std::string("\x7f"
                             "ELF\x02\x01\x01",
                             7));
        fs::create_directory(folder_ / "sub folder");
        ::chmod((folder_ / "sub folder").c_str(), 0755);
    }
    std::string operator/(const std::string& name) const { return (folder_ / name).string(); }
    std::string root() const { return folder_.path().string(); }

  private:
    void makeFile(const std::string& name, mode_t mode, const std::string& bytes = "#!/bin/sh\n") {
        TempFolder::writeBytes(folder_ / name, bytes);
        ::chmod((folder_ / name).c_str(), mode);
    }
    TempFolder folder_;
};

TEST(ProgramLauncherTest,
     HandsAbsoluteTextsThatAreNoExecutableAndAddressesToTheOpenerAsOneArgument) {
    LaunchFolder folder;
    const std::vector<std::string> texts{
        folder / "notes.txt",
        folder / "missing program",
        "/tmp/it's \"quoted\"; $(touch /tmp/never) `id`\nline",
        "https://example.org/?a=1&b=2",
        "mailto:someone@example.org",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        RecordingSpawner spawner;
        ProgramLauncher launcher(spawner);
        EXPECT_TRUE(launcher.open(std::string_view(text)));
        ASSERT_EQ(spawner.starts.size(), 1u);
        EXPECT_EQ(spawner.starts[0].program, "xdg-open");
        EXPECT_EQ(spawner.starts[0].arguments, (std::vector<std::string>{"xdg-open", text}));
        EXPECT_TRUE(spawner.starts[0].workingFolder.empty());
    }
}

// A launch key starts a program: a folder, or a program that may not run, is no such thing,
// and the opener would show it instead. Each is told with its path.
TEST(ProgramLauncherTest, StartsNothingForAFolderOrAProgramWithoutPermissionToRun) {
    LaunchFolder folder;
    ScopedEnvironment environment;
    environment.set("STORMCREST_DEBUG", "1");
    for (const auto& name : {"sub folder", "script", "binary"}) {
        SCOPED_TRACE(name);
        RecordingSpawner spawner;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ProgramLauncher(spawner).open(std::string_view(folder / name)));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(spawner.starts.empty());
        EXPECT_NE(told.find(folder / name), std::string::npos) << told;
    }
}

// Relative texts would be resolved against whatever folder we started in, and some would pass
// for the opener's options.
TEST(ProgramLauncherTest, StartsNothingForARelativeText) {
    LaunchFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.root());
    const std::vector<std::string> texts{
        "tool", "./tool",      "notes.txt",          "-n", "--help", "report 2024.pdf", "$HOME",
        "*",    "a; rm -rf ~", "C:\\Tools\\tool.exe"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        RecordingSpawner spawner;
        EXPECT_FALSE(ProgramLauncher(spawner).open(std::string_view(text)));
        EXPECT_TRUE(spawner.starts.empty());
    }
    fs::current_path(before);
}

TEST(ProgramLauncherTest, StartsAnExecutableDirectlyWithoutArgumentsInItsOwnFolder) {
    LaunchFolder folder;
    for (const std::string name : {"tool", "it's a \"tool\"; $(rm -rf x) `id` -v"}) {
        SCOPED_TRACE(name);
        RecordingSpawner spawner;
        ProgramLauncher launcher(spawner);
        EXPECT_TRUE(launcher.open(std::string_view(folder / name)));
        ASSERT_EQ(spawner.starts.size(), 1u);
        EXPECT_EQ(spawner.starts[0].program, folder / name);
        EXPECT_EQ(spawner.starts[0].arguments, std::vector<std::string>{folder / name});
        EXPECT_EQ(spawner.starts[0].workingFolder, fs::path(folder.root()));
    }
}

TEST(ProgramLauncherTest, StartsNothingForEmptyOrBlankText) {
    for (const auto& text :
         std::vector<std::u16string>{u"", u" ", u"\t \r\n", std::u16string(u"\0/bin/sh", 8)}) {
        RecordingSpawner spawner;
        EXPECT_FALSE(ProgramLauncher(spawner).open(text));
        EXPECT_TRUE(spawner.starts.empty());
    }
}

TEST(ProgramLauncherTest, ConvertsTheModelsUtf16TextAndEndsItAtTheFirstNul) {
    RecordingSpawner spawner;
    ProgramLauncher launcher(spawner);
    constexpr char16_t text[] = u"/Bericht \u00fcber \u65e5\u672c.pdf\0trailing";
    EXPECT_TRUE(launcher.open(std::u16string_view(text, std::size(text) - 1)));
    ASSERT_EQ(spawner.starts.size(), 1u);
    EXPECT_EQ(spawner.starts[0].arguments,
              (std::vector<std::string>{"xdg-open",
                                        "/Bericht \xc3\xbc"
                                        "ber \xe6\x97\xa5\xe6\x9c\xac.pdf"}));
}

TEST(ProgramLauncherTest, ReportsASpawnerThatCouldNotStart) {
    LaunchFolder folder;
    for (const auto& text : std::vector<std::string>{folder / "tool", folder / "notes.txt"}) {
        RecordingSpawner spawner;
        spawner.succeeds = false;
        EXPECT_FALSE(ProgramLauncher(spawner).open(std::string_view(text)));
        EXPECT_EQ(spawner.starts.size(), 1u);
    }
}

}  // namespace
}  // namespace platform::test
