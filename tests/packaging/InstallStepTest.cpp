/*
 * Runs the build tree's real install step into a staging folder and checks the result as the
 * installed programs would see it. The fixture points DESTDIR, HOME and XDG_DATA_HOME into one
 * temporary folder and clears SUDO_UID. It also points the machine hive variable at the staged
 * hive, so InstallPaths and SharedFolder answer for the staged install. The tests cover the files
 * AppPath leads to, the desktop entries for menus and log-in, a reinstall that merges into an
 * existing hive, and a hive that cannot be rewritten. CMAKE_PROGRAM, BUILD_TREE, INSTALL_PREFIX
 * and the other build values come in as macros.
 */
#include <gtest/gtest.h>

#include <regex>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "Utf16LeBytes.h"
#include "core/TextCodec.h"
#include "suite/InstallPaths.h"
#include "suite/SharedFolder.h"

namespace {

namespace fs = std::filesystem;
using stormcrest::core::TextCodec;
using testsupport::ScopedEnvironment;
using testsupport::TempFolder;

// `cmake --install` of this build tree into a temporary DESTDIR, for a user whose data folder is
// in the same temporary folder.
class InstallStepTest : public ::testing::Test {
  protected:
    // Set in the constructor, before any test calls install(), so the install and the lookups
    // under test see the same staged paths.
    InstallStepTest() {
        fs::create_directories(temp / "output");
        environment.set("DESTDIR", stage().string());
        environment.set("HOME", (temp / "home").string());
        environment.set("XDG_DATA_HOME", (temp / "home" / "data").string());
        // Cleared so the install acts for the user running it rather than a sudo caller.
        environment.set("SUDO_UID", std::nullopt);
        // The programs' view of the installed hive.
        environment.set("STORMCREST_MACHINE_HIVE", staged(MACHINE_HIVE_FOLDER).string());
    }

    // Runs cmake --install to the end and returns its exit code and output. DESTDIR from the
    // environment places every installed path under the stage.
    testsupport::Finished install() const {
        return testsupport::runToEnd(CMAKE_PROGRAM, {"--install", BUILD_TREE}, temp / "output");
    }

    fs::path stage() const { return temp / "stage"; }
    // Where an absolute path of the installed system lies in the stage.
    fs::path staged(const fs::path& installed) const {
        // Joins as strings, because operator/ with an absolute right side would drop the stage.
        // For example, /t/stage and /usr/share give /t/stage/usr/share.
        return fs::path(stage().string() + installed.string());
    }
    fs::path stagedHiveFile() const { return staged(MACHINE_HIVE_FOLDER) / "registry.ini"; }
    void writeStagedHive(const std::string& text) const {
        fs::create_directories(staged(MACHINE_HIVE_FOLDER));
        TempFolder::writeBytes(stagedHiveFile(), text);
    }
    fs::path expectedDocuments() const { return temp / "home" / "data" / "stormcrest"; }

    // The AppPath read from the staged hive, as UTF-8, or empty when the hive holds none.
    static std::string appPath() {
        const auto value = suite::InstallPaths::stormcrestAppPath();
        return value ? TextCodec::toUtf8(*value) : std::string();
    }

    TempFolder temp;
    ScopedEnvironment environment;
};

const fs::path SourceSkinFolder = fs::path(SOURCE_TREE) / "stormcrest" / "skin";

// The skin files and their pictures, relative to the skin folder.
std::vector<fs::path> sourceSkinFiles() {
    std::vector<fs::path> files;
    // A missing source skin folder yields no files, and then the skin comparison checks nothing.
    if (!fs::is_directory(SourceSkinFolder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(SourceSkinFolder)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() &&
            (extension == ".ini" || extension == ".png" || extension == ".svg")) {
            // Kept relative, such as sub/a.png, so it can be joined to either the source or the
            // installed skin folder.
            files.push_back(fs::relative(entry.path(), SourceSkinFolder));
        }
    }
    return files;
}

TEST_F(InstallStepTest, HiveTellsTheProgramsWhereEverythingIs) {
    const auto result = install();
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const std::string app = appPath();
    // AppPath must end in a slash, because files are found by appending names to it, as the checks
    // below do.
    ASSERT_TRUE(app.ends_with('/')) << app;
    EXPECT_TRUE(fs::is_regular_file(staged(app + "UILANG.lng")));
    EXPECT_TRUE(fs::is_regular_file(staged(app + "lang/ja/UILANG.lng")));
    EXPECT_TRUE(fs::is_regular_file(staged(app + "lang/en/UILANG.lng")));
    EXPECT_TRUE(fs::is_regular_file(staged(app + "../applications/stormcrest.desktop")));
    // HELP opens AppPath followed by the help page; the page's pictures lie beside it.
    EXPECT_TRUE(fs::is_regular_file(staged(app + "help/UserInterfaceSetupGuide.html")));
    const fs::path help = staged(app + "help/UserInterfaceSetupGuide.html");
    const auto page = TempFolder::readBytes(help);
    const std::string text(page.begin(), page.end());
    // Captures each src attribute's value. Each one must exist beside the page, and there must be
    // at least one, so a page that lost its pictures also fails.
    const std::regex picture("src=\"([^\"]+)\"");
    int pictures = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end;
         ++it, ++pictures)
        EXPECT_TRUE(fs::is_regular_file(help.parent_path() / (*it)[1].str())) << (*it)[1].str();
    EXPECT_GT(pictures, 0);
    for (const auto& skin : sourceSkinFiles()) {
        SCOPED_TRACE(skin.string());
        const fs::path installed = staged(app + "skin/" + skin.string());
        EXPECT_EQ(TempFolder::readBytes(installed), TempFolder::readBytes(SourceSkinFolder / skin));
    }
    // A build switch. Without it the configuration program is not expected in the stage.
    if (WITH_CONFIGURATION_PROGRAM) {
        // The program finds its data beside its own folder; that must be where AppPath points.
        const fs::path program = staged(fs::path(INSTALL_PREFIX) / INSTALL_BINDIR / "stormcrest");
        ASSERT_TRUE(fs::is_regular_file(program));
        // equivalent resolves both paths, so bin/../share/stormcrest and the staged AppPath must
        // be the same folder on disk.
        EXPECT_TRUE(
            fs::equivalent(program.parent_path() / ".." / "share" / "stormcrest", staged(app)));
        // The tray companion starts the configuration program beside it.
        EXPECT_TRUE(fs::is_regular_file(program.parent_path() / "traywatch"));
    }

    EXPECT_EQ(suite::InstallPaths::displayVersion(), TextCodec::toUtf16(SUITE_VERSION));
    // The documents folder is worked out from the fixture's XDG_DATA_HOME. The install must have
    // made it in the stage as a real folder, not a link, with mode 0700.
    EXPECT_EQ(suite::SharedFolder::documents(), expectedDocuments());
    const auto documents = fs::symlink_status(staged(expectedDocuments()));
    EXPECT_EQ(documents.type(), fs::file_type::directory);
    EXPECT_EQ(documents.permissions() & fs::perms::mask, fs::perms::owner_all);
}

// The keys of a desktop entry's main group; an entry whose first group is another holds none.
std::map<std::string, std::string> desktopEntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            if (inMainGroup) break;
            if (line != "[Desktop Entry]") break;
            inMainGroup = true;
            continue;
        }
        const auto equals = line.find('=');
        if (inMainGroup && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// A relative folder lies under the prefix's data dir. An absolute one is used as it is, and the
// test names call that the log-in case.
struct DesktopEntryCase {
    const char* folder;  // installed folder, absolute or under the data folder
    const char* file;
    const char* program;
    bool listedInMenus;
};

// Prints a case as folder/file in test output.
void PrintTo(const DesktopEntryCase& c, std::ostream* out) {
    *out << c.folder << '/' << c.file;
}

class InstalledDesktopEntry : public InstallStepTest,
                              public ::testing::WithParamInterface<DesktopEntryCase> {};

TEST_P(InstalledDesktopEntry, IsValidAndStartsTheInstalledProgram) {
    const DesktopEntryCase& entry = GetParam();
    const auto result = install();
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // Resolves the entry's folder before staging it, with an absolute one taken as it is.
    const fs::path folder = fs::path(entry.folder).is_absolute()
                                ? fs::path(entry.folder)
                                : fs::path(INSTALL_PREFIX) / INSTALL_DATADIR / entry.folder;
    const fs::path file = staged(folder / entry.file);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    const auto bytes = TempFolder::readBytes(file);
    const auto keys = desktopEntryKeys(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(keys.count("Name"), 1u);
    // A missing key compares as empty, so an absent Type or Exec fails with a readable value. A
    // missing NoDisplay counts as false.
    EXPECT_EQ(keys.count("Type") ? keys.at("Type") : "", "Application");
    EXPECT_EQ(keys.count("Exec") ? keys.at("Exec") : "", entry.program);
    EXPECT_EQ(keys.count("NoDisplay") ? keys.at("NoDisplay") : "false",
              entry.listedInMenus ? "false" : "true");
    // Hidden=true is how a user's copy turns an entry off; the installed one must not.
    EXPECT_EQ(keys.count("Hidden"), 0u);
    // The program named by Exec must be installed in the bin folder. The configuration program is
    // exempt when the build leaves it out.
    if (WITH_CONFIGURATION_PROGRAM || std::string(entry.program) != "stormcrest") {
        EXPECT_TRUE(
            fs::is_regular_file(staged(fs::path(INSTALL_PREFIX) / INSTALL_BINDIR / entry.program)));
    }
    // With no desktop-file-validate configured, only the key checks above run.
    if (std::string(DESKTOP_FILE_VALIDATE).empty()) return;
    const auto validation =
        testsupport::runToEnd(DESKTOP_FILE_VALIDATE, {file.string()}, temp / "output");
    EXPECT_EQ(validation.exitCode, 0) << validation.out << validation.err;
}

INSTANTIATE_TEST_SUITE_P(
    MenusAndLogIn, InstalledDesktopEntry,
    ::testing::Values(DesktopEntryCase{"applications", "stormcrest.desktop", "stormcrest", true},
                      DesktopEntryCase{"applications", "traywatch.desktop", "traywatch", true},
                      DesktopEntryCase{"applications", "osdpop.desktop", "osdpop", false},
                      DesktopEntryCase{AUTOSTART_DIR, "traywatch.desktop", "traywatch", true},
                      DesktopEntryCase{AUTOSTART_DIR, "osdpop.desktop", "osdpop", false}),
    [](const ::testing::TestParamInfo<DesktopEntryCase>& param) {
        // Gives names like traywatchAtLogIn. Program plus place is different for each of the five
        // cases, so the names are unique.
        const std::string where =
            fs::path(param.param.folder).is_absolute() ? "AtLogIn" : "InMenus";
        return std::string(param.param.program) + where;
    });

// Seeds the staged hive with an earlier AppPath and an unrelated section, and seeds the documents
// folder with a file and mode 0777. The reinstall must replace AppPath, keep every other line and
// the file, and tighten the folder to 0700.
TEST_F(InstallStepTest, ReinstallMergesIntoTheHiveAndKeepsEverythingElse) {
    const std::vector<std::string> kept = {
        "; machine settings",     "[SOFTWARE\\Zentor Game Key]", "AppPath=sz:/opt/zentor/",
        "[SOFTWARE\\Stormcrest]", "Language=dword:00000011",
    };
    // Puts the old AppPath between the section header and Language, so the rewrite has to replace
    // a line in the middle of a section.
    writeStagedHive(kept[0] + "\n" + kept[1] + "\n" + kept[2] + "\n\n" + kept[3] +
                    "\nAppPath=sz:/opt/old-place/\n" + kept[4] + "\n");
    fs::create_directories(staged(expectedDocuments()) / "ZentorVyrel");
    TempFolder::writeBytes(staged(expectedDocuments()) / "ZentorVyrel" / "KFile.ZN3", "store");
    fs::permissions(staged(expectedDocuments()), fs::perms::all);

    const auto result = install();
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // The other section's AppPath must read back unchanged.
    EXPECT_EQ(suite::InstallPaths::zentorAppPath(), u"/opt/zentor/");
    EXPECT_NE(appPath(), "/opt/old-place/");
    EXPECT_TRUE(fs::is_regular_file(staged(appPath() + "UILANG.lng")));
    const std::string hive = TempFolder::readBytes(stagedHiveFile());
    // Each kept line must be found with its newline, so it survives whole and not only as the
    // start of a longer line.
    for (const auto& line : kept) EXPECT_NE(hive.find(line + "\n"), std::string::npos) << line;
    EXPECT_EQ(TempFolder::readBytes(staged(expectedDocuments()) / "ZentorVyrel" / "KFile.ZN3"),
              "store");
    EXPECT_EQ(fs::status(staged(expectedDocuments())).permissions() & fs::perms::mask,
              fs::perms::owner_all);
}

TEST_F(InstallStepTest, HiveThatCannotBeRewrittenFailsTheInstallAndIsKept) {
    // A dangling odd byte after UTF-16 text belongs to no line a rewrite could keep.
    const std::string unkeepable =
        testsupport::utf16LeFile(u"[SOFTWARE\\Zentor Game Key]\nAppPath=sz:/opt/z/\n") + "\x41";
    writeStagedHive(unkeepable);

    const auto result = install();

    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("registry.ini"), std::string::npos) << result.err;
    EXPECT_EQ(TempFolder::readBytes(stagedHiveFile()), unkeepable);
}

}  // namespace
