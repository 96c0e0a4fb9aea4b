#pragma once

namespace window {

// The pieces a control draws over its element: a slider's or scroll bar's thumb, and the arrow
// buttons of a spin edit or scroll bar. A skin describes one with the element's keys behind the
// part's name ("ThumbFill", "ButtonPictureHover").
enum class SkinPart { Thumb, Button };

}  // namespace window
