/*
 * A SharedFolderCheck whose answer a test flips through found.
 */
#pragma once

#include "core/SharedFolderCheck.h"

class SwitchableSharedFolder : public stormcrest::core::SharedFolderCheck {
  public:
    bool launchPathFileFound() const override { return found; }

    bool found = true;
};
