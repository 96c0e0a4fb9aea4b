#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "window/CaptionLayout.h"

namespace window {

// A control's caption laid out once and kept until its font, text, area or flags change: a
// layout tries font size after font size, too much to redo at every paint (a hover).
class CaptionLayoutCache {
  public:
    using Maker = std::function<CaptionLayout(const QFont& font, const QString& caption,
                                              const QRect& area, int flags)>;

    CaptionLayoutCache();
    // make lays a caption out; the default is CaptionLayout's own.
    explicit CaptionLayoutCache(Maker make);

    // The caption is cut to CaptionLayout::LongestCaption.
    const CaptionLayout& layout(const QFont& font, const QString& caption, const QRect& area,
                                int flags);

  private:
    struct Input {
        QFont font;
        QString caption;
        QRect area;
        int flags = 0;

        bool operator==(const Input& other) const = default;
    };

    Maker make_;
    std::optional<Input> input_;
    std::optional<CaptionLayout> layout_;
};

}  // namespace window
