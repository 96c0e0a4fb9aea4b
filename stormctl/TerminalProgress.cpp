#include "stormctl/TerminalProgress.h"

#include <algorithm>

namespace stormctl {

void TerminalProgress::start(stormcrest::core::TransferJob job, int total) {
    label_ = job == stormcrest::core::TransferJob::Upload ? "upload" : "read-back";
    total_ = std::max(total, 1);
    drawing_ = true;
    draw(0);
}

void TerminalProgress::draw(int done) {
    const int percent = 100 * std::clamp(done, 0, total_) / total_;
    if (!drawing_ || percent == drawnPercent_) return;
    drawnPercent_ = percent;
    constexpr int Width = 40;
    const int filled = Width * percent / 100;
    out_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(Width - filled), ' ') << "] " << percent << "%"
         << std::flush;
}

void TerminalProgress::close() {
    if (drawnPercent_ >= 0) out_ << '\n' << std::flush;
    drawnPercent_ = -1;
    drawing_ = false;
}

}  // namespace stormctl
