#pragma once

namespace stormcrest::core {

// Where a transfer stands, named after the foremost of the jobs it holds: jobs may overlap (the
// status step can be due during any of them, an upload's lighting write may still be due when
// another job starts, a lighting read runs beside an upload), and the phase names the one that
// matters most to the user.
enum class TransferPhase {
    Idle,
    QueryingStatus,      // the status query goes out when its pause ends
    WaitingForReadBack,  // the status step found the memory untrusted; the read-back follows
    ReadingKeys,
    ReadingBindings,
    ReadingLights,
    WritingKeys,
    ResettingProfile,  // writing a cleared profile's keys; its bindings are cleared after them
    WritingLights,     // the bindings went at once; the lighting write and the end follow
};

}  // namespace stormcrest::core
