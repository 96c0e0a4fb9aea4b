#pragma once

#include <QHash>

class QObject;

namespace stormcrest {

// The main window's numbered controls, with their kind and number given when each is made: a
// handler shared by a group learns which control fired from here, never from its name.
class ControlNumbers {
  public:
    enum class Kind { None, ProfileButton, KeyButton, KeyPanel, Place, StandardKey, MenuItem };

    struct Entry {
        Kind kind = Kind::None;
        int number = 0;
    };

    void add(const QObject* control, Kind kind, int number) {
        entries_.insert(control, {kind, number});
    }
    Entry of(const QObject* control) const { return entries_.value(control); }
    // The control's number within its kind; 0 for any other control.
    int number(const QObject* control, Kind kind) const {
        const Entry entry = of(control);
        return entry.kind == kind ? entry.number : 0;
    }

  private:
    QHash<const QObject*, Entry> entries_;
};

}  // namespace stormcrest
