#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace window {

// An SVG file's text, parsed the first time it is drawn or measured: a window builds the
// pictures of every state of every control, and of windows not shown yet, but draws few of
// them at first.
class LazySvg {
  public:
    // path is the file the text was read from; the images it names are read from its folder,
    // and only from inside skinFolder (SvgImageFilter).
    LazySvg(QByteArray text, QString path, QString skinFolder);
    ~LazySvg();
    LazySvg(const LazySvg&) = delete;
    LazySvg& operator=(const LazySvg&) = delete;

    // nullptr when the text is no SVG that can be drawn.
    QSvgRenderer* renderer() const;

  private:
    mutable QByteArray text_;
    QString path_;
    QString skinFolder_;
    mutable std::unique_ptr<QSvgRenderer> renderer_;
    mutable bool parsed_ = false;
};

}  // namespace window
