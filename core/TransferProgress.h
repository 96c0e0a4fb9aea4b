#pragma once

namespace stormcrest::core {

// The two jobs whose key area shows its progress.
enum class TransferJob { Upload, ReadBack };

// How far a transfer has come, as the program shows it.
class TransferProgress {
  public:
    virtual ~TransferProgress() = default;

    // textId: a language string.
    virtual void setCaption(int textId) = 0;
    // Blocking: the user waits for it to close before doing anything else.
    virtual void show(bool blocking) = 0;
    virtual void close() = 0;
    // A job's key area starts: none of its total bytes moved yet.
    virtual void start(TransferJob job, int total) = 0;
    // One paced step of the key area; done bytes had moved before it.
    virtual void advance(TransferJob job, int done) = 0;
    // The job's key area has moved completely.
    virtual void finish(TransferJob job) = 0;
    // Nothing under way any more: back to how it looks before any job.
    virtual void reset() = 0;
};

}  // namespace stormcrest::core
