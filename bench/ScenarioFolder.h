#pragma once

#include <stdlib.h>

#include <string>

namespace bench {

// The programs a scenario starts keep their runtime files, both hives and their documents in
// the scenario's own folder, never the user's.
class ScenarioFolder {
  public:
    static void keepSettingsIn(const std::string& folder) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        ::setenv("STORMCREST_MACHINE_HIVE", (folder + "/machine").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        ::setenv("STORMCREST_USER_HIVE", (folder + "/user").c_str(), 1);
    }
};

}  // namespace bench
