/*
 * Parses an SVG on the first call to renderer, after passing it through SvgImageFilter with the
 * file's folder and the skin folder, and then drops the source text. parsed_ makes that happen
 * once, so a text that fails to parse keeps giving nullptr without being parsed again.
 */
#include "window/LazySvg.h"

#include <QFileInfo>
#include <QSvgRenderer>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "window/SvgImageFilter.h"

namespace window {

LazySvg::LazySvg(QByteArray text, QString path, QString skinFolder)
    : text_(std::move(text)), path_(std::move(path)), skinFolder_(std::move(skinFolder)) {}

LazySvg::~LazySvg() = default;

QSvgRenderer* LazySvg::renderer() const {
    if (parsed_) return renderer_.get();
    parsed_ = true;
    const QByteArray safe =
        SvgImageFilter::filtered(text_, QFileInfo(path_).absolutePath(), skinFolder_);
    // Freed once filtered: parsed_ stops any second parse, so the text is never needed again.
    text_.clear();
    renderer_ = std::make_unique<QSvgRenderer>(safe);
    if (!renderer_->isValid()) {
        platform::DebugLog::write(
            "skin: picture is no SVG that can be drawn, drawn from colours: " +
            path_.toStdString());
        renderer_.reset();
    }
    return renderer_.get();
}

}  // namespace window
