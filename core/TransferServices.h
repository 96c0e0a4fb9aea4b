#pragma once

#include "core/ApFlagStore.h"
#include "core/CommandSink.h"
#include "core/LaunchKeyHandler.h"
#include "core/LaunchPathStore.h"
#include "core/SharedFolderCheck.h"
#include "core/StoreFile.h"
#include "core/TransferProgress.h"
#include "core/TransferView.h"

namespace stormcrest::core {

// Everything outside the core that a transfer reaches; the caller owns them all.
struct TransferServices {
    CommandSink& keyboard;
    TransferView& view;
    TransferProgress& progress;
    StoreFile& store;
    ApFlagStore& apFlag;
    LaunchPathStore& launchPaths;
    SharedFolderCheck& sharedFolder;
    LaunchKeyHandler& launchKeys;
};

}  // namespace stormcrest::core
