/*
 * Checks, case by case, how QuitSwitch builds a command line and judges it. commandLine joins the
 * arguments after the program name with single spaces. asksToQuit holds for any line that begins
 * with "/q", case-sensitive and with no leading space, so "/quietly x" counts. isExactlyQuit holds
 * only for "/q" alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/QuitSwitch.h"

namespace {

// arguments excludes the program name, which the test adds itself.
struct QuitCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* commandLine;
    bool startsWithQuit;  // the configuration program's and the tray companion's rule
    bool isQuit;          // the pop-up's
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.what;
}

class QuitSwitchTable : public testing::TestWithParam<QuitCase> {};

}  // namespace

TEST_P(QuitSwitchTable, CommandLineAndItsAnswer) {
    const QuitCase& c = GetParam();
    // argv[0] stands for the program; the "none" case expects it left out of the line.
    std::vector<std::string> argv{"program"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> pointers;
    // The pointers point into argv's strings, so argv must not grow or change after this.
    for (std::string& argument : argv) pointers.push_back(argument.data());

    // argc is rebuilt from the pointer count, the program name included.
    const std::string line =
        client::QuitSwitch::commandLine(static_cast<int>(pointers.size()), pointers.data());

    EXPECT_EQ(line, c.commandLine);
    EXPECT_EQ(client::QuitSwitch::asksToQuit(line), c.startsWithQuit);
    EXPECT_EQ(client::QuitSwitch::isExactlyQuit(line), c.isQuit);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, QuitSwitchTable,
    testing::Values(QuitCase{"none", {}, "", false, false},
                    QuitCase{"quit", {"/q"}, "/q", true, true},
                    QuitCase{"quitAndMore", {"/quietly", "x"}, "/quietly x", true, false},
                    QuitCase{"quitThenArgument", {"/q", "now"}, "/q now", true, false},
                    QuitCase{"capitalQ", {"/Q"}, "/Q", false, false},
                    QuitCase{"leadingSpace", {" /q"}, " /q", false, false},
                    QuitCase{"afterAnother", {"x", "/q"}, "x /q", false, false},
                    QuitCase{"slashOnly", {"/"}, "/", false, false}),
    [](const testing::TestParamInfo<QuitCase>& param) { return param.param.what; });
