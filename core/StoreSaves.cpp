/*
 * Decides at each save point whether the store file is written. It goes by the read job's phase
 * and voided flag, or by the lighting write's voided flag.
 */
#include "core/StoreSaves.h"

namespace stormcrest::core {

void StoreSaves::modelChanged(ReadJob& read) {
    switch (read.phase) {
        case ReadJob::Phase::Completed:
            return store_.saveStore(read.cause);
        case ReadJob::Phase::Stopped:
            return;
        case ReadJob::Phase::Keys:
        case ReadJob::Phase::Bindings:
        case ReadJob::Phase::Lights:
        case ReadJob::Phase::LightsOnly:
            // While a read runs, the change is only marked, so readEnds saves it once.
            if (!read.voided) read.changeHeld = true;
            return;
    }
}

bool StoreSaves::readEnds(const ReadJob& read) {
    if (read.voided) return false;
    // A read that took nothing still ends normally but writes no file.
    if (read.changeHeld) store_.saveStore(read.cause);
    return true;
}

void StoreSaves::uploadEnds(const LightingWrite& end) {
    if (!end.voided) store_.saveStore(end.cause);
}

}  // namespace stormcrest::core
