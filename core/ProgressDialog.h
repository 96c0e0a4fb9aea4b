#pragma once

#include <string_view>

namespace stormcrest::core {

// The transfer progress dialog as the engine drives it: caption, step counter and the eight
// segment pictures img1..img8 inside their frame Image2.
class ProgressDialog {
  public:
    static constexpr int SegmentCount = 8;

    virtual ~ProgressDialog() = default;

    virtual void setCaption(std::u16string_view caption) = 0;
    // Modal only locks the main window; the call returns at once, the engine keeps ticking.
    virtual void show(bool modal) = 0;
    virtual void close() = 0;

    virtual void setRange(int minimum, int maximum, int step) = 0;
    virtual void setPosition(int position) = 0;
    virtual void stepIt() = 0;
    virtual int position() const = 0;

    // segment 1..8 is img1..img8.
    virtual void setSegmentVisible(int segment, bool visible) = 0;
    virtual void setFrameVisible(bool visible) = 0;
};

}  // namespace stormcrest::core
