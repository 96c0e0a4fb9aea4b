#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace stormctl {

// The three verbs. Each throws InputError with a message that names the file and the fault;
// nothing is written to a file unless the whole command succeeded.
class Commands {
  public:
    static void show(const std::string& file, std::ostream& out);
    static void dump(const std::string& file, std::ostream& out);
    // json is a path or "-" for input.
    static void build(const std::string& json, const std::string& output, std::istream& input);
    // profile is 1..5. Progress goes to the terminal stream; a transfer that does not complete
    // throws InputError.
    static void upload(const std::string& file, int profile, std::ostream& progress,
                       int timeoutSeconds);
    static void readback(const std::string& output, std::ostream& progress, int timeoutSeconds);
};

}  // namespace stormctl
