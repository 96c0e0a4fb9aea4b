/*
 * Stands in for a ProgressDialog by keeping its caption, visibility, range, position and segment
 * flags in public fields for tests to read. Each time a segment is switched on, it records the
 * position at that moment, so a test can check both where the bar stood and in what order the
 * segments appeared.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/ProgressDialog.h"

// Keeps the dialog's state as a real one would, and notes at which position each segment was
// switched on.
class FakeProgressDialog : public stormcrest::core::ProgressDialog {
  public:
    // One switch-on: the segment and the position at that moment; the defaulted == lets tests
    // compare whole lists.
    struct Shown {
        int segment;
        int position;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void setCaption(std::u16string_view text) override { caption = text; }
    void show(bool isModal) override {
        visible = true;
        modal = isModal;
    }
    void close() override { visible = false; }
    void setRange(int minimum, int maximum, int stepSize) override {
        min = minimum;
        max = maximum;
        step = stepSize;
    }
    // Clamped into [min, max], so setPosition(2000) under the default range leaves 1000.
    void setPosition(int value) override { pos = std::clamp(value, min, max); }
    // Stepping never passes max: at 998 with step 5, the position becomes 1000.
    void stepIt() override { pos = std::min(pos + step, max); }
    int position() const override { return pos; }
    // at() throws std::out_of_range for a segment past SegmentCount; only switch-ons are recorded.
    void setSegmentVisible(int segment, bool on) override {
        segments.at(static_cast<std::size_t>(segment)) = on;
        if (on) shown.push_back({segment, pos});
    }
    void setFrameVisible(bool on) override { frame = on; }

    bool segmentVisible(int segment) const {
        return segments.at(static_cast<std::size_t>(segment));
    }

    std::u16string caption;
    bool visible = false;
    bool modal = false;
    int min = 0;
    int max = 1000;
    int step = 1;
    int pos = 0;
    bool frame = true;
    // SegmentCount + 1 flags; index 1 starts on and every other index starts off.
    std::array<bool, SegmentCount + 1> segments{false, true};
    std::vector<Shown> shown;
};
