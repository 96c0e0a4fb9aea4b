#pragma once

#include <memory>
#include <string_view>

#include "core/ProgramLauncher.h"
#include "platform/posix/ProgramSpawner.h"

namespace platform {

// Opens what a launch key is bound to, as the desktop's "open" would, never through a shell.
// An executable regular file is started directly, with no arguments, in its own folder (as a
// program finds its own files there, whatever our folder is); a document or a URL is handed to
// xdg-open as its single argument. A folder, or a script or binary without permission to run,
// starts nothing. Only absolute paths and addresses
// ("scheme:…") are opened; a relative path starts nothing. The text ends at its first NUL, as
// the model's fields do; an empty or blank text starts nothing.
class ProgramLauncher : public stormcrest::core::ProgramLauncher {
  public:
    ProgramLauncher();  // starts programs for real
    explicit ProgramLauncher(ProgramSpawner& spawner);

    // True when a program was started; a failure is logged.
    bool open(std::u16string_view text) override;
    bool open(std::string_view utf8Text);

  private:
    bool startExecutable(const std::string& text);
    bool handToOpener(const std::string& text);

    std::unique_ptr<ProgramSpawner> owned_;
    ProgramSpawner& spawner_;
};

}  // namespace platform
