#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ConfigurationChange.h"
#include "core/ConfigurationImage.h"
#include "stormctl/CommandDeadline.h"
#include "stormctl/TransferSession.h"

namespace stormctl {

// Reads the keyboard's memory back and compares it with what it should hold, key by key in the
// model's words. Nothing is written. Each throws InputError when the read fails or something
// differs, after listing what differs on `out`.
class VerifyCommand {
  public:
    // file: a store file, or the configuration program's when empty; profile 1..5, 0 for all.
    static void verify(const std::string& file, int profile, std::ostream& out,
                       std::ostream& progress, const CommandDeadline& deadline);
    // After an upload of `profile` (0..4) in the session: what it sent against what it reads.
    static void afterUpload(TransferSession& session, std::size_t profile, std::ostream& out);
    // Lists the changes; "before" and "after" name the two sides.
    static void print(const std::vector<stormcrest::core::ConfigurationChange>& changes,
                      std::string_view before, std::string_view after, std::ostream& out);
};

}  // namespace stormctl
