#pragma once

#include <functional>

#include "core/EditSession.h"
#include "core/KeyboardModel.h"
#include "core/StoreFile.h"

namespace stormcrest {

// KFile.ZN3 in the shared folder for the program's model; a load refreshes the view for the
// profiles 4, 3, 2 and 1 (indices 3 to 0) and leaves no profile chosen.
class ProgramStoreFile : public core::StoreFile {
  public:
    ProgramStoreFile(core::EditSession& session, std::function<void()> refreshView);

    void saveStore() override;
    void loadStore() override;

  private:
    core::EditSession& session_;
    core::KeyboardModel& model_;
    std::function<void()> refreshView_;
};

}  // namespace stormcrest
