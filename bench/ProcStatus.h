#pragma once

#include <fstream>
#include <string>

namespace bench {

// What a process's /proc files tell of it.
class ProcStatus {
  public:
    // kB of a "Name:   1234 kB" line of a /proc file; -1 when it has none.
    static long kilobytes(const std::string& file, const std::string& name) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
        }
        return -1;
    }
};

}  // namespace bench
