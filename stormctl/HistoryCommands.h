#pragma once

#include <istream>
#include <ostream>

#include "stormctl/CommandDeadline.h"

namespace stormctl {

// The store file's earlier versions (suite::StoreHistory), numbered from 1 for the latest.
class HistoryCommands {
  public:
    // One line each: number, time, what replaced it, and what that replacement changed.
    static void list(std::ostream& out);
    // Uploads version `number` (profile 1..5, 0 for all) after showing what it changes against
    // the store file and asking on `in`, unless `yes`; then puts it into the store file, whose
    // version before is kept in turn. Throws InputError when anything fails or the user declines.
    static void restore(int number, int profile, bool yes, std::istream& in, std::ostream& out,
                        std::ostream& progress, const CommandDeadline& deadline);
};

}  // namespace stormctl
