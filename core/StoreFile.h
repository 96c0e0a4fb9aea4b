#pragma once

#include "core/StoreChange.h"

namespace stormcrest::core {

// The store file of the whole model. What went wrong with it the implementation tells the user
// itself.
class StoreFile {
  public:
    virtual ~StoreFile() = default;

    // `why` is kept with the version the save replaces.
    virtual void saveStore(StoreChange why) = 0;
    // Also refreshes the view and leaves no profile chosen. False when the model did not get
    // the file (none there, or it could not be read): then only the keyboard can fill it.
    virtual bool loadStore() = 0;
    // Whether a save could replace the file now; asked before work that ends in a save.
    virtual bool saveable() const = 0;
};

}  // namespace stormcrest::core
