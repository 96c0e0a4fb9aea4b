#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A folder only this user can enter: whoever else could write there could pose as one of our
// programs or plant files we then trust. Links are never followed, modes never changed.
class PrivateFolder {
  public:
    // Creates the folder (mode 0700) when it is missing, its parent must exist. Returns an empty
    // text when the folder is a real folder of ours with no rights for group or others, else why
    // it is not.
    static std::string ensure(const std::filesystem::path& folder);
    // Creates the missing folders above this one, each only the user may enter; those that
    // exist are left as they are.
    static void makeMissingParents(const std::filesystem::path& folder);
    // The same check without creating anything.
    static std::string check(const std::filesystem::path& folder);
};

}  // namespace platform
