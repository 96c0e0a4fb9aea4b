#include "stormcrest/ProgramStoreFile.h"

#include <string>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "suite/ConfigurationFiles.h"

namespace stormcrest {

using suite::ConfigurationFiles;

ProgramStoreFile::ProgramStoreFile(core::KeyboardModel& model, std::function<void()> refreshView)
    : model_(model), refreshView_(std::move(refreshView)) {}

void ProgramStoreFile::saveStore() {
    const auto outcome = ConfigurationFiles::saveStore(model_);
    if (outcome != ConfigurationFiles::Outcome::Done) {
        platform::DebugLog::write(std::string("store file not saved: ") +
                                  ConfigurationFiles::describe(outcome));
    }
}

void ProgramStoreFile::loadStore() {
    const auto outcome = ConfigurationFiles::loadStore(model_);
    if (outcome != ConfigurationFiles::Outcome::Done) {
        platform::DebugLog::write(std::string("store file not loaded: ") +
                                  ConfigurationFiles::describe(outcome));
    }
    if (outcome == ConfigurationFiles::Outcome::NoSharedFolder) return;
    for (std::int16_t profile = 3; profile >= 0; --profile) {
        model_.currentProfile = profile;
        refreshView_();
    }
    model_.currentProfile = core::KeyboardModel::NoProfile;
}

}  // namespace stormcrest
