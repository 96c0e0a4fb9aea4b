#pragma once

#include "core/ApFlagStore.h"
#include "core/CommandSink.h"
#include "core/LaunchPathStore.h"
#include "core/ProgressDialog.h"
#include "core/SharedFolderCheck.h"
#include "core/StoreFile.h"
#include "core/TransferWindow.h"

namespace stormcrest::core {

// Everything outside the core that the transfer engine reaches; the caller owns them all.
struct TransferServices {
    CommandSink& keyboard;
    ProgressDialog& progress;
    TransferWindow& window;
    StoreFile& store;
    LaunchPathStore& launchPaths;
    SharedFolderCheck& sharedFolder;
    ApFlagStore& apFlag;
};

}  // namespace stormcrest::core
