#include "stormcrest/skin/SkinBackground.h"

namespace stormcrest::skin {

SkinBackground::SkinBackground(QWidget* parent) : SkinPanel(QStringLiteral("form"), parent) {}

}  // namespace stormcrest::skin
