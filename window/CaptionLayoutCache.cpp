/*
 * Keeps one CaptionLayout for the last input and makes a new one only when the font, bounded
 * caption, area or flags differ from that input.
 */
#include "window/CaptionLayoutCache.h"

#include <utility>

namespace window {

CaptionLayoutCache::CaptionLayoutCache()
    : CaptionLayoutCache([](const QFont& font, const QString& caption, const QRect& area,
                            int flags) { return CaptionLayout(font, caption, area, flags); }) {}

CaptionLayoutCache::CaptionLayoutCache(Maker make) : make_(std::move(make)) {}

const CaptionLayout& CaptionLayoutCache::layout(const QFont& font, const QString& caption,
                                                const QRect& area, int flags) {
    // Bounded before comparing, so captions that differ only past LongestCaption share one layout.
    Input input{font, CaptionLayout::bounded(caption), area, flags};
    if (!layout_ || input_ != input) {
        // The returned reference stays good until a call with a different input replaces the
        // layout.
        layout_.emplace(make_(input.font, input.caption, input.area, input.flags));
        input_ = std::move(input);
    }
    return *layout_;
}

}  // namespace window
