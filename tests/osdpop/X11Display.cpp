/*
 * Wraps one xcb connection to an X server so tests can look at the screen as another desktop
 * client would. The constructor connects and, when that works, keeps the first screen's root
 * window, which every later call works on. The queries check connected() first and answer nullopt
 * or false on a failed connection. Each request pairs an xcb cookie call with its blocking reply
 * call, and owned() frees every reply with std::free when it leaves scope. The calls that change
 * the root flush at once, so the server has the change before the next query.
 */
#include "X11Display.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates replies with malloc and the caller must free them, so the deleter is std::free. A
// null reply, which xcb gives on an error, stays an empty owner.
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Wraps a raw reply where it is received, so an early return or continue in the callers cannot
// leak it.
template <typename Reply>
XReply<Reply> owned(Reply* reply) {
    return XReply<Reply>(reply, &std::free);
}

// With only_if_exists 0 the server creates the atom if it is missing. A missing reply gives
// XCB_ATOM_NONE. Each call is one blocking round trip.
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

// xcb_connect returns a connection object even on failure, so failure is read through connected()
// and not by a null test. root_ stays 0 when the connection failed.
X11Display::X11Display(const std::string& display)
    : connection_(xcb_connect(display.c_str(), nullptr)) {
    // Takes the first screen listed in the connection setup.
    if (connected()) root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

X11Display::~X11Display() {
    // Releases the connection object whether or not it connected.
    xcb_disconnect(connection_);
}

bool X11Display::connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

// Lists only the root's direct children, so only top-level windows are searched. Returns the
// geometry of the first viewable one whose WM_CLASS instance name is exactly osdpop.
std::optional<QRect> X11Display::popupPlace() const {
    if (!connected()) return std::nullopt;
    const auto tree =
        owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    // A failed tree query leaves count at 0, so the loop is skipped and nullopt is returned.
    const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
    const xcb_window_t* children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    for (int i = 0; i < count; ++i) {
        const xcb_window_t window = children[i];
        const auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        // Reads at most 64 32-bit units, 256 bytes, of WM_CLASS. A longer value is cut, but its
        // leading instance name is kept.
        const auto windowClass = owned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
            nullptr));
        const auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        // A window that went away between listing and querying gives a null reply. It is skipped,
        // and the search goes on.
        if (!attributes || !windowClass || !geometry) continue;
        if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        // WM_CLASS holds two NUL-terminated strings, instance then class. The length xcb reports
        // keeps both of them and their NULs.
        const std::string classes(
            static_cast<const char*>(xcb_get_property_value(windowClass.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(windowClass.get())));
        // Needs the match at position 0 with a NUL right after it. A value like "osdpop\0Popup\0"
        // gives find 0 and matches, while "osdpopx\0..." fails.
        if (classes.find(std::string("osdpop") + '\0') != 0) continue;
        // For a child of the root, x and y are relative to the root, so the rectangle is in root
        // coordinates.
        return QRect(geometry->x, geometry->y, geometry->width, geometry->height);
    }
    return std::nullopt;
}

// Asks for a 1x1 Z-pixmap image of the root at the point, with all planes (~0u), so the reply is
// what the root shows there with the windows over it. The coordinates are narrowed to the
// protocol's 16 bits.
std::optional<QRgb> X11Display::pixel(QPoint at) const {
    if (!connected()) return std::nullopt;
    const auto image =
        owned(xcb_get_image_reply(connection_,
                                  xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                static_cast<std::int16_t>(at.x()),
                                                static_cast<std::int16_t>(at.y()), 1, 1, ~0u),
                                  nullptr));
    // A 24-bit screen keeps a pixel in 32 bits, blue first.
    if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) < 4) {
        return std::nullopt;
    }
    const std::uint8_t* bytes = xcb_get_image_data(image.get());
    // Takes bytes 0 to 2 as blue, green and red, and ignores the padding byte. For example, data
    // 40 C0 20 00 gives qRgb(0x20, 0xC0, 0x40).
    return qRgb(bytes[2], bytes[1], bytes[0]);
}

// Sets the root's background pixel, then clears the whole root so the server repaints it in that
// colour. A width and height of 0 in clear_area reach to the window's edges.
void X11Display::fillRoot(QRgb colour) const {
    // Drops QRgb's alpha byte and keeps red, green and blue as the pixel value.
    const std::uint32_t value = colour & 0xFFFFFFu;
    xcb_change_window_attributes(connection_, root_, XCB_CW_BACK_PIXEL, &value);
    xcb_clear_area(connection_, 0, root_, 0, 0, 0, 0);
    // Nothing here waits on a reply, so without the flush the requests could stay in xcb's buffer.
    xcb_flush(connection_);
}

// Replaces _NET_WORKAREA on the root with a single x, y, width, height quadruple of 32-bit
// CARDINALs, the form for one desktop.
void X11Display::setWorkArea(const QRect& area) const {
    const std::array<std::uint32_t, 4> values{
        static_cast<std::uint32_t>(area.x()), static_cast<std::uint32_t>(area.y()),
        static_cast<std::uint32_t>(area.width()), static_cast<std::uint32_t>(area.height())};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_,
                        atomNamed(connection_, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
    xcb_flush(connection_);
}

// A compositing manager for screen 0 owns the _NET_WM_CM_S0 selection. Any owner other than None
// counts as one running.
bool X11Display::composited() const {
    if (!connected()) return false;
    const auto owner = owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atomNamed(connection_, "_NET_WM_CM_S0")),
        nullptr));
    return owner && owner->owner != xcb_window_t{XCB_WINDOW_NONE};
}
