/*
 * Tests FileRegistry, which keeps registry-style keys in one registry.ini file per hive, User or
 * Machine, each in a folder chosen from environment variables. As the hive texts here show, values
 * are stored with a type prefix such as sz: or dword:. Keys and value names match without regard
 * to case, and values of the other type or in malformed form read as missing. The RegistryHives
 * fixture points both hives at temporary folders; the FileRegistryFolders tests set the
 * environment themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RegistryHives.h"
#include "platform/posix/FileRegistry.h"

namespace platform::test {

using namespace testsupport;
namespace {

constexpr std::u16string_view Key = u"Software\\Vyrel";

class FileRegistryTest : public RegistryHives {};

TEST_F(FileRegistryTest, HivesAreSeparateFilesInTheChosenFolders) {
    EXPECT_EQ(FileRegistry::hiveFile(Hive::User), userFile());
    EXPECT_EQ(FileRegistry::hiveFile(Hive::Machine), machineFile());
    // CreateKey::Yes lets the write create the key and the hive file.
    ASSERT_TRUE(FileRegistry::writeDword(Hive::User, Key, u"APflag", 1, CreateKey::Yes));
    EXPECT_TRUE(std::filesystem::exists(userFile()));
    EXPECT_TRUE(FileRegistry::keyExists(Hive::User, Key));
    EXPECT_FALSE(FileRegistry::keyExists(Hive::Machine, Key));
    // The hives are separate, so a value written to User is absent from Machine.
    EXPECT_FALSE(FileRegistry::readDword(Hive::Machine, Key, u"APflag"));
}

TEST_F(FileRegistryTest, CreatedKeyExistsWithoutRegardToCase) {
    EXPECT_FALSE(FileRegistry::keyExists(Hive::Machine, Key));
    ASSERT_TRUE(FileRegistry::createKey(Hive::Machine, Key));
    // The whole path matches in any case, but a prefix such as "Software" is not a key of its own.
    EXPECT_TRUE(FileRegistry::keyExists(Hive::Machine, u"SOFTWARE\\vyrel"));
    EXPECT_FALSE(FileRegistry::keyExists(Hive::Machine, u"Software"));
}

TEST_F(FileRegistryTest, DwordsRoundTrip) {
    // 0x80000000 and 0xFFFFFFFF check that the high bit and the full unsigned range round trip.
    for (const std::uint32_t value : {0u, 10u, 0x80000000u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(FileRegistry::writeDword(Hive::User, Key, u"Number", value, CreateKey::Yes));
        EXPECT_EQ(FileRegistry::readDword(Hive::User, u"software\\vyrel", u"NUMBER"), value);
    }
}

TEST_F(FileRegistryTest, StringsRoundTrip) {
    const std::u16string values[] = {
        u"",          u"  spaced  ", u"/opt/zentor/bin", u"Gr\u00FC\u00DFe", u"dword:00000001",
        u"\"quoted\""};
    for (const auto& value : values) {
        ASSERT_TRUE(FileRegistry::writeString(Hive::Machine, Key, u"Text", value, CreateKey::Yes));
        EXPECT_EQ(FileRegistry::readString(Hive::Machine, Key, u"Text", 512), value);
    }
}

TEST_F(FileRegistryTest, MissingKeyIsNotCreatedOnRequest) {
    // With CreateKey::No, a missing key fails the write, and not even the hive file is created.
    EXPECT_FALSE(FileRegistry::writeDword(Hive::User, Key, u"APflag", 1, CreateKey::No));
    EXPECT_FALSE(FileRegistry::writeString(Hive::User, Key, u"Name", u"x", CreateKey::No));
    EXPECT_FALSE(std::filesystem::exists(userFile()));

    ASSERT_TRUE(FileRegistry::createKey(Hive::User, u"Software\\Other"));
    const std::string before = TempFolder::readBytes(userFile());
    EXPECT_FALSE(FileRegistry::writeDword(Hive::User, Key, u"APflag", 1, CreateKey::No));
    // A refused write leaves the existing hive byte for byte as it was.
    EXPECT_EQ(TempFolder::readBytes(userFile()), before);

    ASSERT_TRUE(FileRegistry::createKey(Hive::User, Key));
    EXPECT_TRUE(FileRegistry::writeDword(Hive::User, Key, u"APflag", 1, CreateKey::No));
    EXPECT_EQ(FileRegistry::readDword(Hive::User, Key, u"APflag"), 1u);
}

TEST_F(FileRegistryTest, ValuesOfTheOtherTypeOrMalformedReadAsMissing) {
    writeMachineHive(
        "[Software\\Vyrel]\n"
        "Text=sz:12\n"
        "Number=dword:0000000c\n"
        "Short=dword:a\n"
        "TooLong=dword:123456789\n"
        "NotHex=dword:0000000g\n"
        "Untyped=12\n"
        "Empty=dword:\n");
    EXPECT_FALSE(FileRegistry::readDword(Hive::Machine, Key, u"Text"));
    EXPECT_FALSE(FileRegistry::readString(Hive::Machine, Key, u"Number", 64));
    EXPECT_EQ(FileRegistry::readDword(Hive::Machine, Key, u"Number"), 12u);
    // Fewer than eight hex digits are accepted ("a" reads as 10). Nine digits, a non-hex digit, a
    // missing prefix and empty digits all read as missing.
    EXPECT_EQ(FileRegistry::readDword(Hive::Machine, Key, u"Short"), 10u);
    for (const auto* name : {u"TooLong", u"NotHex", u"Untyped", u"Empty"}) {
        EXPECT_FALSE(FileRegistry::readDword(Hive::Machine, Key, name));
        EXPECT_FALSE(FileRegistry::readString(Hive::Machine, Key, name, 64));
    }
}

TEST_F(FileRegistryTest, StringsCutToTheBuffer) {
    ASSERT_TRUE(FileRegistry::writeString(Hive::User, Key, u"Text", u"abcdef", CreateKey::Yes));
    // The buffer counts a terminator: 4 units give 3 characters, 7 fit all 6, 1 gives an empty
    // string, and 0 gives no value at all.
    EXPECT_EQ(FileRegistry::readString(Hive::User, Key, u"Text", 4), u"abc");
    EXPECT_EQ(FileRegistry::readString(Hive::User, Key, u"Text", 7), u"abcdef");
    EXPECT_EQ(FileRegistry::readString(Hive::User, Key, u"Text", 1), u"");
    EXPECT_FALSE(FileRegistry::readString(Hive::User, Key, u"Text", 0));
}

TEST_F(FileRegistryTest, UnwritableHiveFails) {
    // A directory sits where the hive file should be, so writes fail and keyExists gives false.
    std::filesystem::create_directories(temp / "machine" / "registry.ini");  // a folder, not a file
    EXPECT_FALSE(FileRegistry::createKey(Hive::Machine, Key));
    EXPECT_FALSE(FileRegistry::writeDword(Hive::Machine, Key, u"Number", 1, CreateKey::Yes));
    EXPECT_FALSE(FileRegistry::keyExists(Hive::Machine, Key));
}

TEST(FileRegistryFolders, UserHiveFallsBackToXdgThenHome) {
    struct Case {
        // nullopt leaves a variable unset; an empty string sets it empty.
        std::optional<std::string> userHive, xdgConfig, home;
        std::filesystem::path expected;
    };
    // An explicit hive folder wins. When it is unset, XDG_CONFIG_HOME plus a fixed subfolder is
    // used. Empty values count as unset, so the third case falls through to HOME/.config plus that
    // subfolder.
    const Case cases[] = {
        {"/hive", "/xdg", "/home/u", "/hive"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/stormcrest"},
        {"", "", "/home/u", "/home/u/.config/stormcrest"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.set("STORMCREST_USER_HIVE", c.userHive);
        environment.set("XDG_CONFIG_HOME", c.xdgConfig);
        environment.set("HOME", c.home);
        EXPECT_EQ(FileRegistry::hiveFolder(Hive::User), c.expected);
        EXPECT_EQ(FileRegistry::hiveFile(Hive::User), c.expected / "registry.ini");
    }
}

TEST(FileRegistryFolders, MachineHiveDefaultsToSystemConfiguration) {
    ScopedEnvironment environment;
    // With the override unset, the machine folder is an absolute path ending in a fixed folder
    // name.
    environment.set("STORMCREST_MACHINE_HIVE", std::nullopt);
    const auto folder = FileRegistry::hiveFolder(Hive::Machine);
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(folder.filename(), "stormcrest");
}

}  // namespace
}  // namespace platform::test
