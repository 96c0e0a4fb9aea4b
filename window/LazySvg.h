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
    // path only names the file in the debug log.
    LazySvg(QByteArray text, QString path);
    ~LazySvg();
    LazySvg(const LazySvg&) = delete;
    LazySvg& operator=(const LazySvg&) = delete;

    // nullptr when the text is no SVG that can be drawn.
    QSvgRenderer* renderer() const;

  private:
    mutable QByteArray text_;
    QString path_;
    mutable std::unique_ptr<QSvgRenderer> renderer_;
    mutable bool parsed_ = false;
};

}  // namespace window
