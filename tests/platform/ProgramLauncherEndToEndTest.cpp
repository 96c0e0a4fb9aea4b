// The launcher with the real spawner: scripts stand in for the program and for xdg-open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LaunchedScript.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/posix/ProgramLauncher.h"

namespace platform::test {

using namespace testsupport;
namespace {

namespace fs = std::filesystem;

// An xdg-open on a private PATH that writes its arguments, each ended by a NUL, to a report.
class FakeOpener {
  public:
    FakeOpener() {
        fs::create_directory(folder_ / "bin");
        LaunchedScript::write(folder_ / "bin" / "xdg-open",
                              LaunchedScript::reportBlock("printf '%s\\0' \"$@\"\n", report()));
        environment_.set("PATH", (folder_ / "bin").string() + ":/usr/bin:/bin");
    }
    fs::path report() const { return folder_ / "arguments"; }
    fs::path canary() const { return folder_ / "canary"; }
    std::vector<std::string> awaitArguments() const {
        const auto arguments = LaunchedScript::split(LaunchedScript::awaitReport(report()), '\0');
        fs::remove(report());
        return arguments;
    }

  private:
    TempFolder folder_;
    ScopedEnvironment environment_;
};

TEST(ProgramLauncherEndToEndTest, HandsHostileTextsToXdgOpenAsOneUnexpandedArgument) {
    FakeOpener opener;
    const std::string canary = opener.canary().string();
    // Absolute texts: relative ones never reach the opener.
    const std::vector<std::string> texts{
        "/report 2024.pdf",
        "/it's \"quoted\" text",
        "/x; touch " + canary,
        "/$(touch " + canary + ")",
        "/`touch " + canary + "`",
        "/-n",
        "/a\nb",
        "/* ~ $HOME",
        "https://example.org/?a=1&b=2|touch " + canary,
    };
    ProgramLauncher launcher;
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(launcher.open(std::string_view(text)));
        EXPECT_TRUE(LaunchedScript::noChildren());
        EXPECT_EQ(opener.awaitArguments(), std::vector<std::string>{text});
    }
    EXPECT_FALSE(fs::exists(canary));
}

// Each line of the report: working folder, argument count, $0, whether our descriptor arrived,
// the session the program runs in.
std::string programReportBlock(int ourDescriptor) {
    return "pwd -P\n"
           "echo \"$#\"\n"
           "echo \"$0\"\n"
           "if [ -e /proc/$$/fd/" +
           std::to_string(ourDescriptor) +
           " ]; then echo inherited; else echo closed; fi\n"
           "stat=$(cat /proc/$$/stat); set -- ${stat##*) }; echo \"$4\"\n";
}

TEST(ProgramLauncherEndToEndTest, StartsAnExecutableDetachedInItsFolderWithNothingOfOurs) {
    TempFolder folder;
    const int leaked = ::fcntl(::open("/dev/null", O_RDONLY), F_DUPFD, 100);  // no close-on-exec
    ASSERT_GE(leaked, 100);
    for (const std::string name : {"program", "it's a \"program\"; $(x) `y` -v"}) {
        SCOPED_TRACE(name);
        const fs::path report = folder / "report";
        LaunchedScript::write(folder / name,
                              LaunchedScript::reportBlock(programReportBlock(leaked), report));
        ASSERT_TRUE(ProgramLauncher().open(std::string_view((folder / name).string())));
        EXPECT_TRUE(LaunchedScript::noChildren());
        const auto lines = LaunchedScript::split(LaunchedScript::awaitReport(report), '\n');
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], fs::canonical(folder.path()).string());
        EXPECT_EQ(lines[1], "0");
        EXPECT_EQ(lines[2], (folder / name).string());
        EXPECT_EQ(lines[3], "closed");
        EXPECT_NE(lines[4], std::to_string(::getsid(0)));
        fs::remove(report);
    }
    ::close(leaked);
}

// Each failure is told in the debug log with the path the key names.
TEST(ProgramLauncherEndToEndTest, ReportsWhatCouldNotBeStarted) {
    TempFolder folder;
    ScopedEnvironment environment;
    environment.set("PATH", folder.path().string());  // no xdg-open anywhere
    environment.set("STORMCREST_DEBUG", "1");
    // Executable, but the kernel knows no format for it.
    TempFolder::writeBytes(folder / "no program", "neither a script nor a binary\n");
    ::chmod((folder / "no program").c_str(), 0755);
    LaunchedScript::write(folder / "not executable", "exit 0\n");
    ::chmod((folder / "not executable").c_str(), 0644);
    fs::create_directory(folder / "a folder");
    for (const fs::path& text : {folder / "document.pdf", folder / "no program",
                                 folder / "not executable", folder / "a folder"}) {
        SCOPED_TRACE(text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ProgramLauncher().open(std::string_view(text.string())));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(text.string()), std::string::npos) << told;
        EXPECT_TRUE(LaunchedScript::noChildren());
    }
}

}  // namespace
}  // namespace platform::test
