// Reads a language file at its largest (just under the read bound) the way the configuration
// program does: found once at start-up, then the start-up's lookups, then the lookups of one
// profile click (a panel text for each of the fourteen keys). Prints medians: these machines are
// shared and noisy.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "suite/LanguageFile.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 15;
constexpr std::size_t FileBytes = 4 * 1024 * 1024 - 4096;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(Clock::time_point began) {
    return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
}

// The shipped texts, then comment lines up to the size.
void writeLanguageFile(const std::filesystem::path& file) {
    std::ifstream shipped(std::string(LANGUAGE_FOLDER) + "/UILANG.lng", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const std::string comment = "; " + std::string(76, 'x') + "\n";
    while (text.size() + comment.size() <= FileBytes) text += comment;
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

int main() {
    const testsupport::TempFolder folder;
    std::filesystem::create_directories(folder / "machine");
    std::ofstream(folder / "machine" / "registry.ini")
        << "[SOFTWARE\\Stormcrest]\nAppPath=sz:" << folder.path().string() << "/\n";
    ::setenv("STORMCREST_MACHINE_HIVE", (folder / "machine").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("STORMCREST_USER_HIVE", (folder / "user").c_str(), 1);
    writeLanguageFile(folder / "UILANG.lng");

    std::vector<double> startUp;
    std::vector<double> click;
    std::size_t found = 0;
    for (int run = 0; run < Runs; ++run) {
        auto began = Clock::now();
        suite::LanguageFile file;
        if (!file.find()) {
            std::fprintf(stderr, "the language file was not found\n");
            return 1;
        }
        if (file.languageId() == 1033) ++found;
        for (std::int32_t identifier = 1; identifier <= 57; ++identifier) {
            if (file.lookup(identifier)) ++found;
        }
        startUp.push_back(msSince(began));
        began = Clock::now();
        for (std::int32_t key = 0; key < 14; ++key) {
            if (file.lookup(1 + key % 12)) ++found;
        }
        click.push_back(msSince(began));
    }
    std::printf("language file of %zu bytes, %d runs, %zu texts found\n", FileBytes, Runs, found);
    std::printf("find and start-up lookups (key 0, texts 1-57): median %.2f ms (min %.2f)\n",
                median(startUp), *std::min_element(startUp.begin(), startUp.end()));
    std::printf("one profile click (14 panel texts): median %.2f ms (min %.2f)\n", median(click),
                *std::min_element(click.begin(), click.end()));
    return 0;
}
