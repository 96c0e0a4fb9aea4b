#include "osdpop/NotificationView.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace osdpop {

using stormcrest::core::OsdSign;

NotificationView::NotificationView(PopupPictures pictures, QString extractFolder,
                                   NotificationSender& sender)
    : pictures_(std::move(pictures)), extractFolder_(std::move(extractFolder)), sender_(sender) {}

void NotificationView::show(OsdSign sign) {
    const Notice notice{QStringLiteral("Osdpop"), shownId_, imagePath(sign), summaryOf(sign),
                        ExpireTimeoutMs};
    // Without an answer the next one starts afresh rather than replacing an unknown id.
    shownId_ = sender_.notify(notice).value_or(0);
}

QString NotificationView::summaryOf(OsdSign sign) {
    static constexpr std::array<const char*, stormcrest::core::OsdSignCount> Summaries{
        "Profile 1", "Profile 2",   "Profile 3",      "Profile 4",  "Profile 5", "Play/Pause",
        "Volume up", "Volume down", "Previous track", "Next track", "Stop"};
    return QString::fromLatin1(Summaries.at(static_cast<std::size_t>(sign)));
}

QString NotificationView::imagePath(OsdSign sign) const {
    const QString file = pictures_.file(sign);
    if (!file.isEmpty()) return QFileInfo(file).absoluteFilePath();
    const QString extracted =
        QDir(extractFolder_).filePath(PopupPictures::nameOf(sign) + QStringLiteral(".png"));
    if (!QFileInfo::exists(extracted)) {
        QDir().mkpath(extractFolder_);
        if (!pictures_.picture(sign).save(extracted, "PNG")) return {};
    }
    return extracted;
}

}  // namespace osdpop
