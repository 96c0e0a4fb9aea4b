#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CommandReport.h"
#include "core/MemoryMap.h"
#include "stormemu/ControlCommand.h"

namespace stormemu {
namespace {

namespace map = stormcrest::core::MemoryMap;

struct VerbCase {
    const char* line;
    std::vector<Report> inputs;
};

void PrintTo(const VerbCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ControlVerbTest : public ::testing::TestWithParam<VerbCase> {};

TEST_P(ControlVerbTest, SendsItsInputReports) {
    DeviceModel model;
    const Outcome outcome = ControlCommand::run(GetParam().line, model);
    ASSERT_TRUE(outcome.ok) << outcome.text;
    EXPECT_FALSE(outcome.text.empty());
    EXPECT_EQ(outcome.inputs, GetParam().inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, ControlVerbTest,
    ::testing::Values(
        VerbCase{"press-launch 0x98", {{2, 0, 0, 0x98, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}},
        VerbCase{"press-launch 221", {{2, 0, 0, 0xDD, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}},
        VerbCase{"press-launch --profile 2 --slot 3",
                 {{2, 0, 0, 0xA8, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}},
        VerbCase{"press-launch --slot 14 --profile 5",
                 {{2, 0, 0, 0xDD, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0}}},
        VerbCase{"  profile   4 ", {{2, 0, 4, 0, 0, 0, 0, 0}}}, VerbCase{"profile 1", {}},
        VerbCase{"media playpause", {{1, 0x01}, {1, 0}}},
        VerbCase{"media voldown", {{1, 0x04}, {1, 0}}}, VerbCase{"media stop", {{1, 0x20}, {1, 0}}},
        VerbCase{"fan on", {{2, 0, 4, 0, 0, 0, 0, 0}}}, VerbCase{"fan off", {}},
        VerbCase{"plug", {}}, VerbCase{"status", {}}));

TEST(ControlCommandTest, BadCommandLinesAreRefusedWithAReason) {
    const char* bad[] = {"",
                         "jump",
                         "press-launch",
                         "press-launch 0x97",
                         "press-launch 0xDE",
                         "press-launch 0x9z",
                         "press-launch --profile 6 --slot 1",
                         "press-launch --profile 1 --slot 15",
                         "press-launch --profile 1",
                         "profile 0",
                         "profile six",
                         "profile 2 3",
                         "media louder",
                         "fan maybe",
                         "unplug now",
                         "dump all"};
    for (const char* line : bad) {
        DeviceModel model;
        const auto before = model.memory();
        const Outcome outcome = ControlCommand::run(line, model);
        EXPECT_FALSE(outcome.ok) << line;
        EXPECT_FALSE(outcome.text.empty()) << line;
        EXPECT_TRUE(outcome.inputs.empty()) << line;
        EXPECT_EQ(model.activeProfile(), 1) << line;
        EXPECT_TRUE(model.plugged()) << line;
    }
}

TEST(ControlCommandTest, UnplugAndPlugFlipThePlugAndStatusShowsIt) {
    DeviceModel model;
    ASSERT_TRUE(ControlCommand::run("unplug", model).ok);
    EXPECT_FALSE(model.plugged());
    EXPECT_FALSE(ControlCommand::run("media next", model).ok);
    ControlCommand::run("profile 5", model);
    const auto status = nlohmann::json::parse(ControlCommand::run("status", model).text);
    const nlohmann::json freshLight{{"red", 255}, {"green", 0}, {"blue", 0},
                                    {"logo", 1},  {"level", 3}, {"preview", nullptr}};
    EXPECT_EQ(
        status,
        (nlohmann::json{
            {"plugged", false}, {"activeProfile", 5}, {"fan", false}, {"light", freshLight}}));
    ASSERT_TRUE(ControlCommand::run("plug", model).ok);
    EXPECT_TRUE(model.plugged());
}

// What the keyboard lights now: the colour, level and logo of the live commands and the profile
// it previews.
TEST(ControlCommandTest, StatusShowsTheLightShownNow) {
    DeviceModel model;
    const auto write = [&](std::uint16_t address, stormcrest::core::CommandReport::Data data) {
        const auto bytes = stormcrest::core::CommandReport::write(address, data).bytes;
        ASSERT_TRUE(model.setFeature(Report(bytes.begin(), bytes.end())).ok);
    };
    write(map::PreviewControlCommand, {0, 4, 0, 0, 0});
    write(map::ShowColourCommand, {10, 20, 30, 0, 0});
    write(map::SetLogoCommand, {0, 0, 0, 0, 0});
    write(map::SetLevelCommand, {1, 0, 0, 0, 0});
    const auto light = nlohmann::json::parse(ControlCommand::run("status", model).text)["light"];
    EXPECT_EQ(
        light,
        (nlohmann::json{
            {"red", 10}, {"green", 20}, {"blue", 30}, {"logo", 0}, {"level", 1}, {"preview", 4}}));
}

TEST(ControlCommandTest, DumpDecodesMemoryPerProfileAndSlot) {
    DeviceModel model;
    const auto write = [&](std::uint16_t address, stormcrest::core::CommandReport::Data data) {
        const auto bytes = stormcrest::core::CommandReport::write(address, data).bytes;
        ASSERT_TRUE(model.setFeature(Report(bytes.begin(), bytes.end())).ok);
    };
    write(map::keyRecordAddress(1, 2), {0xAA, 0xBB, 0, 0, 0});
    write(static_cast<std::uint16_t>(map::keyRecordAddress(4, 13) + 40), {0xCC, 0, 0, 0, 0});
    write(map::bindingAddress(2, 3), {0x1E, 0xFF, 0xFF, 0xFF, 0xFF});
    write(map::lightingAddress(4), {1, 2, 3, 0, 1});
    write(map::ShowColourCommand, {9, 8, 7, 0, 0});
    ControlCommand::run("fan on", model);

    const auto dump = nlohmann::json::parse(ControlCommand::run("dump", model).text);
    EXPECT_EQ(dump["plugged"], true);
    EXPECT_EQ(dump["fan"], true);
    EXPECT_EQ(dump["activeProfile"], 1);
    EXPECT_EQ(dump["light"], (nlohmann::json{{"red", 9},
                                             {"green", 8},
                                             {"blue", 7},
                                             {"logo", 1},
                                             {"level", 3},
                                             {"preview", nullptr}}));
    ASSERT_EQ(dump["profiles"].size(), 5u);
    const auto& slot = dump["profiles"][1]["keys"][2];
    EXPECT_EQ(slot["slot"], 3);
    EXPECT_EQ(slot["address"], "0x0294");
    EXPECT_EQ(slot["bytes"], "aabb" + std::string(78, '0'));
    EXPECT_EQ(dump["profiles"][4]["keys"][13]["bytes"], std::string(80, '0') + "cc");
    EXPECT_EQ(dump["profiles"][0]["keys"][0]["bytes"], std::string(82, '0'));
    EXPECT_EQ(dump["profiles"][2]["bindings"],
              (nlohmann::json{{"11", "ff"}, {"12", "ff"}, {"13", "ff"}, {"14", "1e"}}));
    EXPECT_EQ(dump["profiles"][3]["bindings"]["11"], "ff");
    EXPECT_EQ(dump["profiles"][4]["lighting"],
              (nlohmann::json{{"red", 1}, {"green", 2}, {"blue", 3}, {"logo", 0}, {"level", 1}}));
}

}  // namespace
}  // namespace stormemu
