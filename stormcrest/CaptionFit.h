#pragma once

#include <QFont>
#include <QStringList>
#include <vector>

class QLabel;

namespace window {
class SkinButton;
}

namespace stormcrest {

class TZnForm3;

// Captions that fit their controls in the window's font, with room to spare at both ends,
// whatever the language: where a text would touch or pass its control's edges, the control
// takes a smaller font, the same for controls that stand together.
class CaptionFit {
  public:
    // Room kept free at each end of a caption, in pixels.
    static constexpr int Spare = 2;

    // The key panels' labels, for every function's text they may show, and the buttons in the
    // window's top row.
    static void fitMainWindow(TZnForm3& window);
    // The largest font no larger than font in which each text fits width less the spare room.
    static QFont fitting(const QFont& font, const QStringList& texts, int width);
    // One font for all the labels, in which each text fits every label.
    static void fitLabels(const std::vector<QLabel*>& labels, const QStringList& texts);
    // One font for the buttons, each caption fitting its element's caption area.
    static void fitButtons(const std::vector<window::SkinButton*>& buttons);

  private:
    static int pixelsOf(const QFont& font);
};

}  // namespace stormcrest
