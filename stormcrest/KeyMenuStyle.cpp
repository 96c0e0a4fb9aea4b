/*
 * A proxy style that hands the drawing of menu items to a callback and their sizing to a second
 * callback. The menu panel is filled with a flat dark colour. The menu frame and all menu margins
 * are set to zero, so items reach the menu's edges. Every other element, and every item that is
 * not a plain menu item option, falls through to the base style.
 */
#include "stormcrest/KeyMenuStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace stormcrest {
namespace {

// The same colour as the veil's RGB, so a veiled item blends into the panel.
const QColor MenuBackground(27, 27, 27);
// A disabled item is the window's drawing seen through most of the menu's background.
const QColor DisabledVeil(27, 27, 27, 170);

}  // namespace

KeyMenuStyle::KeyMenuStyle(DrawItem draw, MeasureItem measure)
    : draw_(std::move(draw)), measure_(std::move(measure)) {}

void KeyMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Only menu items with a menu-item option are drawn by the callback; anything else keeps the
    // base style's look.
    if (element != CE_MenuItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool enabled = (item->state & State_Enabled) != 0;
    // The callback may change pen, brush or font; save and restore keep those changes from
    // reaching the next item or the veil.
    painter->save();
    // Selection is passed only for an enabled item, so hovering a disabled item never lights it.
    draw_(*painter, item->rect, item->text, enabled && (item->state & State_Selected) != 0);
    painter->restore();
    // The veil is painted after the callback's drawing, over the whole item, so a disabled item
    // looks dimmed at about two thirds opacity.
    if (!enabled) painter->fillRect(item->rect, DisabledVeil);
}

void KeyMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, MenuBackground);
        return;
    }
    // No frame is drawn around the menu; with the zero metrics below, the panel fill is its only
    // border.
    if (element == PE_FrameMenu) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize KeyMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    const QSize standard = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The callback starts from the base style's size and returns the size to use, so it can widen,
    // heighten or replace it.
    return type == CT_MenuItem ? measure_(standard) : standard;
}

int KeyMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    switch (metric) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

}  // namespace stormcrest
