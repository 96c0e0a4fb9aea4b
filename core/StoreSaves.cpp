#include "core/StoreSaves.h"

namespace stormcrest::core {

void StoreSaves::uploadSavePoint() {
    if (!uploadStopped_) store_.saveStore();
}

void StoreSaves::readBegins() {
    // A read joining one under way keeps what that one holds.
    if (!reading_) changeHeld_ = false;
    reading_ = true;
    readStopped_ = false;
}

void StoreSaves::modelChanged() {
    if (reading_) {
        changeHeld_ = true;
    } else if (!readStopped_) {
        store_.saveStore();
    }
}

bool StoreSaves::readEnds() {
    const bool completed = reading_ && !readStopped_;
    if (completed && changeHeld_) store_.saveStore();
    reading_ = false;
    changeHeld_ = false;
    return completed;
}

void StoreSaves::readStopped() {
    reading_ = false;
    readStopped_ = true;
    changeHeld_ = false;
}

void StoreSaves::keyboardLeft() {
    uploadStopped_ = true;
    readStopped();
}

}  // namespace stormcrest::core
