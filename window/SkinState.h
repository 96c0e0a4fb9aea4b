#pragma once

namespace window {

// The looks one skin element can have; a control picks one from its own state.
enum class SkinState { Normal, Hover, Down, Disabled };

}  // namespace window
