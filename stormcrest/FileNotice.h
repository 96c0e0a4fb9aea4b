#pragma once

#include <QMessageBox>
#include <filesystem>
#include <memory>

#include "core/UploadRefusal.h"
#include "window/TextLookup.h"

namespace stormcrest {

// Tells the user of a file of the program that could not be read or written. The message stays
// up while the program goes on (it may come in the middle of a transfer, and a disabled main
// window does not disable it); a message that comes while one is up joins it.
class FileNotice {
  public:
    // Language strings; %1 is a file's path.
    enum Message {
        StoreKeptAside = 201,
        StoreLeftInPlace = 202,
        StoreNotSaved = 203,
        LaunchPathsNotWritten = 204,
        StoreNotWritable = 205,
        ProfileNotSaved = 206,
    };

    explicit FileNotice(const window::TextLookup& texts) : texts_(texts) {}
    ~FileNotice();
    FileNotice(const FileNotice&) = delete;
    FileNotice& operator=(const FileNotice&) = delete;

    void show(Message message, const std::filesystem::path& file = {});
    void uploadRefused(core::UploadRefusal why);
    // The message window while one is shown.
    QMessageBox* shown() const;

  private:
    const window::TextLookup& texts_;
    std::unique_ptr<QMessageBox> box_;
};

}  // namespace stormcrest
