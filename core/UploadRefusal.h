#pragma once

namespace stormcrest::core {

// Why an upload did not start although the keyboard was ready for it: a file the upload must
// keep in step with the keyboard could not be written. Nothing was sent then.
enum class UploadRefusal {
    LaunchPaths,  // the profile's launch paths could not be written to the launch-path file
    StoreFile,    // the store file could not be replaced at the upload's end
};

}  // namespace stormcrest::core
