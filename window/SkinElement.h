#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "window/SkinLook.h"
#include "window/SkinPart.h"
#include "window/SkinState.h"

class QPainter;

namespace window {

// The look of one skin element in each of its states.
class SkinElement {
  public:
    // The look drawn where a skin has no element of that name, or no skin was loaded: plain
    // enough to sit anywhere, so a window without skin files stays usable.
    static const SkinElement& neutral();

    const SkinLook& look(SkinState state) const;
    void setLook(SkinState state, SkinLook look);

    int radius() const { return radius_; }
    void setRadius(int radius);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

    // How much of each edge of the picture keeps its size when the control is larger or smaller.
    const QMargins& pictureSlices() const { return pictureSlices_; }
    void setPictureSlices(const QMargins& slices) { pictureSlices_ = slices; }
    // Where a caption goes: the control less these margins (an icon may take the rest).
    const QMargins& captionMargins() const { return captionMargins_; }
    void setCaptionMargins(const QMargins& margins) { captionMargins_ = margins; }
    bool captionBold() const { return captionBold_; }
    void setCaptionBold(bool bold) { captionBold_ = bold; }

    // A skin that gives no look of its own for Disabled still has to show it somehow: no
    // colour for it and no usable picture of its own.
    bool dimsWhenDisabled() const { return dimsWhenDisabled_ && ownDisabledPicture_.isNull(); }
    void setDimsWhenDisabled(bool dims) { dimsWhenDisabled_ = dims; }
    // Asked only when the disabled look is drawn, so the picture is parsed only then.
    void setOwnDisabledPicture(SkinPicture picture) { ownDisabledPicture_ = std::move(picture); }

    void draw(QPainter& painter, const QRect& rect, SkinState state) const;
    // The caption colour, already dimmed where the whole element is.
    QColor textColour(SkinState state) const;

    // The part as the skin describes it; where it does not, a thumb is filled with this
    // element's text colour and an arrow button is no more than its arrow, in that colour.
    SkinElement part(SkinPart which) const;
    void setPart(SkinPart which, SkinElement element);

  private:
    static constexpr qreal DimmedOpacity = 0.5;
    static constexpr std::size_t PartCount = 2;

    SkinElement derivedPart(SkinPart which) const;

    bool isDimmed(SkinState state) const;
    void drawShape(QPainter& painter, const QRect& rect, const SkinLook& look) const;

    std::array<SkinLook, 4> looks_;
    int radius_ = 0;
    int borderWidth_ = 1;
    bool dimsWhenDisabled_ = false;
    SkinPicture ownDisabledPicture_;
    QMargins pictureSlices_;
    QMargins captionMargins_;
    bool captionBold_ = false;
    std::array<std::shared_ptr<const SkinElement>, PartCount> parts_;
};

}  // namespace window
