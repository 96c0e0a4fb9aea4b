/*
 * Counts calls to storeApFlagZero in zeroStores and does nothing else.
 */
#pragma once

#include "core/ApFlagStore.h"

class CountingApFlagStore : public stormcrest::core::ApFlagStore {
  public:
    void storeApFlagZero() override { ++zeroStores; }

    int zeroStores = 0;
};
