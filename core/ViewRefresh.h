#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/EditSession.h"
#include "core/LaunchPathStore.h"
#include "core/PanelText.h"

namespace stormcrest::core {

// The texts of the fourteen key panels for the current profile, from each slot's function code
// looked up as a string identifier. A LAUNCH slot also takes its launch path again from the
// launch-path file, unless the user chose the path since the file last took it.
class ViewRefresh {
  public:
    // The language file's text for an identifier; nullopt when missing or empty.
    using Lookup = std::function<std::optional<std::u16string>(std::int32_t)>;

    // launchPaths is nullptr when the launch-path file cannot be located: the refresh then stops
    // at the first LAUNCH slot, after that slot's own texts, and later panels keep what they
    // showed. No profile chosen yet makes the first one current.
    static std::vector<PanelText> run(EditSession& session, const Lookup& strings,
                                      const LaunchPathStore* launchPaths);

  private:
    static PanelText textsOf(std::size_t slot, std::int32_t code, const Lookup& strings);
};

}  // namespace stormcrest::core
