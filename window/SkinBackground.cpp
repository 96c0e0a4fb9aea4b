/*
 * A SkinPanel bound to the skin element named "form" by default.
 */
#include "window/SkinBackground.h"

namespace window {

SkinBackground::SkinBackground(QWidget* parent) : SkinPanel(QStringLiteral("form"), parent) {}

}  // namespace window
