#include "stormcrest/ProgramStoreFile.h"

#include <string>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "suite/ConfigurationFiles.h"

namespace stormcrest {

using suite::ConfigurationFiles;

ProgramStoreFile::ProgramStoreFile(core::EditSession& session, std::function<void()> refreshView)
    : session_(session), model_(session.model()), refreshView_(std::move(refreshView)) {}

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
    for (std::size_t profile = 4; profile-- > 0;) {
        session_.selectProfile(profile);
        refreshView_();
    }
    session_.forgetProfile();
}

}  // namespace stormcrest
