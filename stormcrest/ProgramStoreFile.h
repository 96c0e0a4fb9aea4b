#pragma once

#include <functional>

#include "core/EditSession.h"
#include "core/KeyboardModel.h"
#include "core/StoreFile.h"
#include "stormcrest/FileNotice.h"

namespace stormcrest {

// KFile.ZN3 in the shared folder for the program's model; a load refreshes the view for the
// profiles 4, 3, 2 and 1 (indices 3 to 0) and leaves no profile chosen. A file there that cannot
// be read is moved aside before anything can be saved over it; when it cannot be moved, nothing
// is saved over it for the rest of the run. The user is told of both, and of a failed save.
class ProgramStoreFile : public core::StoreFile {
  public:
    ProgramStoreFile(core::EditSession& session, std::function<void()> refreshView,
                     FileNotice& notice);

    void saveStore(core::StoreChange why) override;
    bool loadStore() override;
    bool saveable() const override;

  private:
    void keepUnreadableAside();

    core::EditSession& session_;
    core::KeyboardModel& model_;
    std::function<void()> refreshView_;
    FileNotice& notice_;
    // A file that could not be read is still where saves would go.
    bool savesHeld_ = false;
};

}  // namespace stormcrest
