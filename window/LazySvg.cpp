#include "window/LazySvg.h"

#include <QSvgRenderer>
#include <utility>

#include "platform/posix/DebugLog.h"

namespace window {

LazySvg::LazySvg(QByteArray text, QString path) : text_(std::move(text)), path_(std::move(path)) {}

LazySvg::~LazySvg() = default;

QSvgRenderer* LazySvg::renderer() const {
    if (parsed_) return renderer_.get();
    parsed_ = true;
    renderer_ = std::make_unique<QSvgRenderer>(text_);
    text_.clear();
    if (!renderer_->isValid()) {
        platform::DebugLog::write(
            "skin: picture is no SVG that can be drawn, drawn from colours: " +
            path_.toStdString());
        renderer_.reset();
    }
    return renderer_.get();
}

}  // namespace window
