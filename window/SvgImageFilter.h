#pragma once

#include <QByteArray>
#include <QString>

namespace window {

// Makes a skin's SVG text safe to hand to the SVG renderer, which would otherwise open the files
// its <image> elements name by itself: from the working folder, whatever they are (a FIFO blocks
// it for good) and however many pixels they decode to. Each <image> is rewritten to a data: URI of
// a bitmap read by the skin's own rules (a regular file of bounded size inside the skin's folder,
// no link leading out) whose pixels fit the picture's budget; an image that does not is left
// without its reference and draws nothing. A reference other than "#id" on any other element is
// removed, so nothing else is read from outside the text.
class SvgImageFilter {
  public:
    // All the images of one SVG together decode to at most BoundedBitmap::PixelBudget pixels.
    // svgFolder is where relative names are looked up (the SVG file's folder); only files
    // inside skinFolder are read. Empty when the text is no well-formed XML.
    static QByteArray filtered(const QByteArray& svg, const QString& svgFolder,
                               const QString& skinFolder);
};

}  // namespace window
