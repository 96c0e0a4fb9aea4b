#pragma once

namespace stormcrest::core {

// The store file of the whole model; failures stay silent.
class StoreFile {
  public:
    virtual ~StoreFile() = default;

    virtual void saveStore() = 0;
    // Also refreshes the view and leaves no profile chosen.
    virtual void loadStore() = 0;
};

}  // namespace stormcrest::core
