#pragma once

#include "window/SkinPanel.h"

namespace window {

// A form's background: a panel on the skin's "form" element unless told otherwise; windows use
// it as their central widget and put their controls on it.
class SkinBackground : public SkinPanel {
    Q_OBJECT

  public:
    explicit SkinBackground(QWidget* parent = nullptr);
};

}  // namespace window
