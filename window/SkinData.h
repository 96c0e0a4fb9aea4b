#pragma once

#include <QColor>
#include <QHash>
#include <QRect>
#include <QString>

#include "window/SkinElement.h"
#include "window/SkinState.h"

class QPainter;

namespace window {

// One skin file: element name -> look. Element names are case-insensitive.
class SkinData {
  public:
    // Reads a skin INI file; false (and an empty skin) when it cannot be read. Pictures are
    // resolved relative to the INI file's folder. A missing picture file leaves that element
    // drawn from its colours. Pointers from element() do not survive the next load().
    bool load(const QString& iniPath);
    bool loaded() const { return loaded_; }

    const SkinElement* element(const QString& name) const;  // nullptr when unknown
    // The element, or the neutral look when the skin has none of that name.
    const SkinElement& elementOrNeutral(const QString& name) const;

    // Draws element `name` into rect in the given state; an unknown element (or no skin loaded)
    // draws a neutral default look so that a window without skin files stays usable.
    void draw(QPainter& painter, const QString& name, const QRect& rect, SkinState state) const;
    QColor textColour(const QString& name, SkinState state) const;

  private:
    void clear();

    // Keyed by the name folded to lower case, as the profile functions compare names.
    QHash<QString, SkinElement> elements_;
    bool loaded_ = false;
};

}  // namespace window
