#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "stormctl/CommandDeadline.h"
#include "stormctl/Document.h"
#include "stormctl/OutputFile.h"

namespace stormctl {

// The verbs. Each throws InputError with a message that names the file and the fault; nothing
// is written to a file unless the whole command succeeded. `as` names the kind of a file whose
// size fits neither configuration format; without it such a file is refused.
class Commands {
  public:
    static void show(const std::string& file, std::optional<DocumentKind> as, std::ostream& out);
    static void dump(const std::string& file, std::optional<DocumentKind> as, std::ostream& out);
    // json is a path or "-" for input. The output is checked before the input is read.
    static void build(const std::string& json, const OutputFile& output, std::istream& input);
    // profile is 1..5. Progress goes to the terminal stream; a transfer that does not complete
    // by the deadline throws InputError. With `verification`, the profile is read back and what
    // differs from what was sent is listed there.
    static void upload(const std::string& file, std::optional<DocumentKind> as, int profile,
                       std::ostream& progress, const CommandDeadline& deadline,
                       std::ostream* verification = nullptr);
    // The output is checked before the keyboard is asked anything.
    static void readback(const OutputFile& output, std::ostream& progress,
                         const CommandDeadline& deadline);
};

}  // namespace stormctl
