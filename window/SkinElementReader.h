#pragma once

#include <QColor>
#include <QDir>
#include <QHash>
#include <QMargins>
#include <QString>
#include <array>
#include <optional>

#include "window/SkinElement.h"
#include "window/SkinPicture.h"

namespace platform {
class IniSectionIndex;
}

namespace window {

// Builds one element from its section of a skin file. A value that cannot be used is left out
// as if it were missing (and logged), so one typo costs one colour, not the whole skin.
class SkinElementReader {
  public:
    // Pictures are looked up relative to pictureFolder.
    SkinElementReader(const platform::IniSectionIndex& sections, QDir pictureFolder);

    // The element and the parts its section describes.
    SkinElement read(const QString& section) const;

  private:
    // The keys of a part start with its name; the element's own have no prefix.
    SkinElement readLooks(const QString& section, const QString& prefix) const;
    bool describes(const QString& section, const QString& prefix) const;

    // One entry per state, in SkinState order: the key's own value for that state, if usable.
    template <typename T>
    using PerState = std::array<std::optional<T>, 4>;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // The section's values by folded key. An element asks for some twenty keys of its section;
    // they are gathered in one pass, not searched for one by one through the whole file.
    const QHash<QString, QString>& sectionValues(const QString& section) const;
    // Cut to the length a control can show.
    std::optional<QString> caption(const QString& section, const QString& key) const;
    std::optional<QColor> colour(const QString& section, const QString& key) const;
    std::optional<SkinPicture> picture(const QString& section, const QString& key) const;
    // "l,t,r,b", or one number for all four edges.
    QMargins margins(const QString& section, const QString& key) const;
    int number(const QString& section, const QString& key, int fallback) const;

    template <typename T>
    using ValueReader = std::optional<T> (SkinElementReader::*)(const QString& section,
                                                                const QString& key) const;
    // baseKey and its per-state keys ("Fill", "FillHover", ...), each read with readOne.
    template <typename T>
    PerState<T> perState(const QString& section, const QString& baseKey,
                         ValueReader<T> readOne) const;

    const platform::IniSectionIndex& sections_;
    QDir pictureFolder_;
    // States and elements share picture files; each is read once per skin.
    mutable QHash<QString, SkinPicture> pictures_;
    mutable std::optional<QString> cachedSection_;
    mutable QHash<QString, QString> cachedValues_;
};

}  // namespace window
