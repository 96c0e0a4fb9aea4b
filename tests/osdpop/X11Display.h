#pragma once

#include <xcb/xcb.h>

#include <QRect>
#include <QRgb>
#include <optional>
#include <string>

// A client of an X server as a desktop's other programs are: it sees the pop-up's window, the
// screen's pixels, and sets the root window's colour and the work area a panel would leave.
class X11Display {
  public:
    explicit X11Display(const std::string& display);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool connected() const;
    // The mapped top-level window of class "osdpop", in root coordinates.
    std::optional<QRect> popupPlace() const;
    // The pixel on screen, as the server holds it; nullopt when it cannot be read.
    std::optional<QRgb> pixel(QPoint at) const;
    void fillRoot(QRgb colour) const;
    // Whether a compositor holds the screen's _NET_WM_CM_S0 selection.
    bool composited() const;
    // _NET_WORKAREA for one desktop, as a panel's window manager sets it.
    void setWorkArea(const QRect& area) const;

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};
