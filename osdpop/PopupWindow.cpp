#include "osdpop/PopupWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "osdpop/PopupPlace.h"

namespace osdpop {

PopupWindow::PopupWindow(PopupPictures pictures, std::function<bool()> compositing)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
      pictures_(std::move(pictures)),
      compositing_(std::move(compositing)) {
    setObjectName(QStringLiteral("GDIPPOPWND"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(PopupPlace::Side, PopupPlace::Side);
}

void PopupWindow::show(stormcrest::core::OsdSign sign) {
    picture_ = pictures_.picture(sign);
    if (compositing_()) {
        clearMask();
    } else {
        // Without a compositor the transparent parts would be drawn opaque: cut them away.
        setMask(QBitmap::fromImage(picture_.createAlphaMask()));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(PopupPlace::in(screen->availableGeometry()));
    }
    QWidget::show();
    update();
}

void PopupWindow::hide() {
    QWidget::hide();
}

void PopupWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.drawImage(rect(), picture_);
}

}  // namespace osdpop
