#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "WaitUntil.h"

namespace platform::test {

using namespace testsupport;

// Shell scripts that stand in for started programs and tell what they were given.
class LaunchedScript {
  public:
    static void write(const std::filesystem::path& file, const std::string& body) {
        TempFolder::writeBytes(file, "#!/bin/sh\n" + body);
        ::chmod(file.c_str(), 0755);
    }

    // Shell text that moves what a block printed into the report file in one step, so a reader
    // never sees half of it.
    static std::string reportBlock(const std::string& block, const std::filesystem::path& report) {
        const std::string target = "'" + report.string() + "'";
        const std::string partial = "'" + report.string() + ".part'";
        return "{\n" + block + "} > " + partial + " && mv " + partial + " " + target + "\n";
    }

    // Waits for the report a started script writes; empty when none came in time.
    static std::string awaitReport(const std::filesystem::path& report) {
        if (!waitUntil([&] { return std::filesystem::exists(report); }, std::chrono::seconds(20),
                       sleepBriefly)) {
            return {};
        }
        return TempFolder::readBytes(report);
    }

    static std::vector<std::string> split(const std::string& text, char separator) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t end = text.find(separator); end != std::string::npos;
             start = end + 1, end = text.find(separator, start)) {
            parts.push_back(text.substr(start, end - start));
        }
        return parts;
    }

    // True when we have no child at all, neither running nor left unreaped.
    static bool noChildren() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }
};

}  // namespace platform::test
