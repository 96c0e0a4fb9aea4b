/*
 * Tests DetachedSpawner. resolve() finds a bare program name on PATH, and spawn() starts a program
 * with a given argument vector and working folder. LaunchedScript writes small executable scripts
 * and waits for the report files they write, because the spawned child is not waited on.
 */
#include "platform/posix/DetachedSpawner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "LaunchedScript.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace platform::test {

using namespace testsupport;
namespace {

namespace fs = std::filesystem;

TEST(DetachedSpawnerTest, ResolvesABareNameToTheFirstExecutableFileOnPath) {
    TempFolder folder;
    // PATH lists a missing folder first, then a, b and c. In "a", "plain" is not executable and
    // "folder" is a directory, so the first executable regular files of both names are in "b".
    for (const char* name : {"a", "b", "c"}) fs::create_directory(folder / name);
    TempFolder::writeBytes(folder / "a" / "plain", "not executable");
    fs::create_directory(folder / "a" / "folder");
    LaunchedScript::write(folder / "b" / "plain", "");
    LaunchedScript::write(folder / "b" / "folder", "");
    LaunchedScript::write(folder / "c" / "plain", "");
    ScopedEnvironment environment;
    environment.set("PATH", (folder / "missing").string() + ":" + (folder / "a").string() + ":" +
                                (folder / "b").string() + ":" + (folder / "c").string());
    struct Case {
        std::string program;
        std::optional<std::string> file;
    };
    // Names containing a slash are returned as given, without any lookup or existence check. An
    // empty name and a name found nowhere give nullopt.
    for (const auto& [program, file] : std::vector<Case>{
             {"plain", (folder / "b" / "plain").string()},
             {"folder", (folder / "b" / "folder").string()},
             {"absent", std::nullopt},
             {"", std::nullopt},
             {"./relative name", "./relative name"},
             {"/usr/bin/anything", "/usr/bin/anything"},
         }) {
        SCOPED_TRACE(program);
        EXPECT_EQ(DetachedSpawner::resolve(program), file);
    }
}

TEST(DetachedSpawnerTest, PassesTheArgumentVectorAsGiven) {
    TempFolder folder;
    const fs::path report = folder / "report";
    LaunchedScript::write(folder / "program",
                          LaunchedScript::reportBlock("printf '%s\\0' \"$@\"\n", report));
    // The first element is the name the program sees and is not in "$@". The rest include an empty
    // string, a shell substitution and quotes, which must arrive literally, with no shell
    // reinterpreting them.
    const std::vector<std::string> arguments{"name it sees", "", "two words", "$(id)", "\"'"};
    ASSERT_TRUE(DetachedSpawner().spawn((folder / "program").string(), arguments, {}));
    EXPECT_EQ(LaunchedScript::split(LaunchedScript::awaitReport(report), '\0'),
              std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

TEST(DetachedSpawnerTest, FailsWhenTheWorkingFolderIsMissing) {
    TempFolder folder;
    LaunchedScript::write(folder / "program", "touch '" + (folder / "ran").string() + "'\n");
    // With a missing working folder, spawn reports failure, no child is left running and the
    // script never runs.
    EXPECT_FALSE(
        DetachedSpawner().spawn((folder / "program").string(), {"program"}, folder / "missing"));
    EXPECT_TRUE(LaunchedScript::noChildren());
    EXPECT_FALSE(fs::exists(folder / "ran"));
}

}  // namespace
}  // namespace platform::test
