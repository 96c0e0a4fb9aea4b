/*
 * Saves and loads the store file through ConfigurationFiles, logs each outcome other than Done,
 * and tells the user through FileNotice. A load that finds the file unreadable moves it aside;
 * when that fails, savesHeld_ blocks every later save and saveable() answers false. After each
 * load that found a shared folder, every profile is selected in turn and the view refreshed, then
 * no profile stays chosen.
 */
#include "stormcrest/ProgramStoreFile.h"

#include <string>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "suite/ConfigurationFiles.h"
#include "suite/SharedFolder.h"

namespace stormcrest {

using suite::ConfigurationFiles;
using Outcome = ConfigurationFiles::Outcome;

ProgramStoreFile::ProgramStoreFile(core::EditSession& session, std::function<void()> refreshView,
                                   FileNotice& notice)
    : session_(session),
      model_(session.model()),
      refreshView_(std::move(refreshView)),
      notice_(notice) {}

void ProgramStoreFile::saveStore(core::StoreChange why) {
    // Held saves stop here, so the unreadable file is never overwritten.
    if (savesHeld_) {
        platform::DebugLog::write("store file not saved: it could not be read nor moved aside");
        return;
    }
    const auto outcome = ConfigurationFiles::saveStore(model_, why);
    if (outcome == Outcome::Done) return;
    platform::DebugLog::write(std::string("store file not saved: ") +
                              ConfigurationFiles::describe(outcome));
    // Without a shared folder there is nowhere to save, as there was nothing to load.
    if (outcome == Outcome::NoSharedFolder) return;
    // When the shared folder cannot name the store file, the notice shows the bare file name.
    notice_.show(FileNotice::StoreNotSaved, suite::SharedFolder::storeFile().value_or("KFile.ZN3"));
}

bool ProgramStoreFile::loadStore() {
    const auto outcome = ConfigurationFiles::loadStore(model_);
    if (outcome != Outcome::Done) {
        platform::DebugLog::write(std::string("store file not loaded: ") +
                                  ConfigurationFiles::describe(outcome));
    }
    // Without a shared folder nothing is refreshed and the load counts as failed.
    if (outcome == Outcome::NoSharedFolder) return false;
    // A missing file does no harm; any other failure moves the existing file aside before a save
    // could replace it.
    if (outcome != Outcome::Done && outcome != Outcome::NoFile) keepUnreadableAside();
    // Counts down 3, 2, 1, 0, so index 0 is refreshed last; forgetProfile then clears the choice.
    for (std::size_t profile = 4; profile-- > 0;) {
        session_.selectProfile(profile);
        refreshView_();
    }
    session_.forgetProfile();
    return outcome == Outcome::Done;
}

bool ProgramStoreFile::saveable() const {
    // A held save answers false before ConfigurationFiles is asked whether the file may be
    // replaced.
    return !savesHeld_ && ConfigurationFiles::storeReplaceable();
}

void ProgramStoreFile::keepUnreadableAside() {
    if (const auto keptAs = ConfigurationFiles::keepStoreAside()) {
        notice_.show(FileNotice::StoreKeptAside, *keptAs);
        return;
    }
    savesHeld_ = true;
    notice_.show(FileNotice::StoreLeftInPlace);
}

}  // namespace stormcrest
