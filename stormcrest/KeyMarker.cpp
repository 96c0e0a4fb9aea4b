/*
 * Keeps a separate KeyFrame beside the marker and mirrors the marker's place and visibility onto
 * it. The frame is a sibling under the same parent, made hidden. On each move, resize or show, the
 * marker's own position is compared with each key's and each place's marker position. The frame is
 * then set around the matching one, or around the marker's middle if none matches.
 */
#include "stormcrest/KeyMarker.h"

#include <QEvent>

#include "core/KeyboardGeometry.h"
#include "core/KeyboardView.h"
#include "stormcrest/KeyFrame.h"

namespace stormcrest {
namespace {

using core::KeyboardGeometry;
using core::KeyboardView;

QRect toQRect(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

bool markedFrom(const core::KeyRect& spot, QPoint at) {
    // A key or place counts as framed when its marker's top-left corner is exactly where the
    // marker stands; sizes are not compared.
    const KeyboardView::Marker marker = KeyboardView::markerOver(spot);
    return marker.left == at.x() && marker.top == at.y();
}

}  // namespace

// The frame is owned here and deleted in the destructor; frame_ is a QPointer, so it reads null if
// the frame is destroyed first.
KeyMarker::KeyMarker(QWidget* parent) : window::NamedPicture(parent), frame_(new KeyFrame(parent)) {
    frame_->hide();
}

KeyMarker::~KeyMarker() {
    delete frame_;
}

QRect KeyMarker::framedKey() const {
    // Keys are searched before places, so if both marker positions coincide the key wins.
    for (int n = 1; n <= KeyboardGeometry::KeyCount; ++n)
        if (markedFrom(KeyboardGeometry::key(n), pos())) return toQRect(KeyboardGeometry::key(n));
    for (int n = 1; n <= KeyboardGeometry::PlaceCount; ++n)
        if (markedFrom(KeyboardGeometry::place(n), pos()))
            return toQRect(KeyboardGeometry::place(n));
    // Taking Reach off each side gives back the key-sized middle; for example, a 34-pixel-square
    // marker gives a 20-pixel square at (7,7) inside it.
    return geometry().marginsRemoved(
        {KeyFrame::Reach, KeyFrame::Reach, KeyFrame::Reach, KeyFrame::Reach});
}

// The frame follows the marker: where it stands and whether it is shown.
bool KeyMarker::event(QEvent* event) {
    if (frame_ != nullptr) {
        const QEvent::Type type = event->type();
        // The frame is placed before it is shown, so it never appears at a stale position.
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ShowToParent)
            frame_->frame(framedKey(), picture());
        if (type == QEvent::ShowToParent) frame_->show();
        if (type == QEvent::HideToParent) frame_->hide();
    }
    // The base class still handles every event, so the marker moves, hides and takes the mouse as
    // usual.
    return window::NamedPicture::event(event);
}

}  // namespace stormcrest
