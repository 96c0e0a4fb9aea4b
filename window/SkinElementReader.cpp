/*
 * Turns one INI section into a SkinElement. For each kind of value it reads one key per state,
 * lets missing states borrow along a fallback chain, and builds the four looks. It then reads the
 * Thumb- and Button-prefixed keys the same way into parts. Keys are matched case-insensitively
 * through a one-section cache of folded names. Values lose trailing remarks and surrounding
 * quotes, and a value that cannot be parsed is logged and treated as absent. Loaded pictures are
 * cached by path for as long as the reader lives.
 */
#include "window/SkinElementReader.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "platform/posix/DebugLog.h"
#include "platform/posix/IniSectionIndex.h"
#include "window/CaptionLayout.h"
#include "window/FoldedName.h"

namespace window {
namespace {

// The parts a section may describe, by the name its keys start with.
const std::array<std::pair<SkinPart, QString>, 2> PartPrefixes = {
    {{SkinPart::Thumb, QStringLiteral("Thumb")}, {SkinPart::Button, QStringLiteral("Button")}}};

constexpr std::array<SkinState, 4> AllStates = {SkinState::Normal, SkinState::Hover,
                                                SkinState::Down, SkinState::Disabled};

// Same index rule as the element's arrays.
std::size_t indexOf(SkinState state) {
    return static_cast<std::size_t>(state);
}

// "Fill" + "Hover" = "FillHover"; the normal state has no suffix.
QString keyFor(const QString& baseKey, SkinState state) {
    switch (state) {
        case SkinState::Normal:
            return baseKey;
        case SkinState::Hover:
            return baseKey + QStringLiteral("Hover");
        case SkinState::Down:
            return baseKey + QStringLiteral("Down");
        case SkinState::Disabled:
            return baseKey + QStringLiteral("Disabled");
    }
    return baseKey;
}

// Where a state has no value of its own, it borrows: a pressed control is also hovered, and
// everything ends at the normal look.
std::span<const SkinState> fallbackChain(SkinState state) {
    static constexpr std::array normal = {SkinState::Normal};
    static constexpr std::array hover = {SkinState::Hover, SkinState::Normal};
    static constexpr std::array down = {SkinState::Down, SkinState::Hover, SkinState::Normal};
    static constexpr std::array disabled = {SkinState::Disabled, SkinState::Normal};
    switch (state) {
        case SkinState::Normal:
            return normal;
        case SkinState::Hover:
            return hover;
        case SkinState::Down:
            return down;
        case SkinState::Disabled:
            return disabled;
    }
    return normal;
}

// Gives the value of the first state along the chain that has one: Down with only Hover and Normal
// set takes Hover. Gives nullopt when even Normal is missing.
template <typename T>
std::optional<T> resolve(const std::array<std::optional<T>, 4>& own, SkinState state) {
    for (const SkinState candidate : fallbackChain(state)) {
        if (own[indexOf(candidate)]) return own[indexOf(candidate)];
    }
    return std::nullopt;
}

// A picture borrows like the other values; one that turns out unusable when first drawn (an SVG
// is parsed only then) hands over to the next in the chain, as if it had not been given.
SkinPicture chainedPicture(const std::array<std::optional<SkinPicture>, 4>& own, SkinState state) {
    const auto chain = fallbackChain(state);
    std::optional<SkinPicture> picture;
    // Walks the chain from Normal back toward the state itself, so each nearer picture is wrapped
    // around the ones after it. For Down with Down and Normal pictures, the result is the Down
    // picture falling back to Normal.
    for (auto candidate = chain.rbegin(); candidate != chain.rend(); ++candidate) {
        const auto& mine = own[indexOf(*candidate)];
        if (mine) picture = picture ? mine->orElse(*picture) : *mine;
    }
    // With no picture anywhere in the chain the result is a null picture, and the element is drawn
    // as a shape.
    return picture.value_or(SkinPicture());
}

// Skin files carry remarks after their values ("Fill=#202020 ; dark"): a ';' that starts the
// value or follows a blank begins one.
QString withoutRemark(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u';') continue;
        // For "#202020 ; dark" this keeps "#202020 ", which the caller trims; "a;b" has no blank
        // before the ';' and stays whole.
        if (i == 0 || text[i - 1] == u' ' || text[i - 1] == u'\t') return text.left(i);
    }
    return text;
}

QString unquoted(const QString& text) {
    // Only a pair of quotes around the whole value is removed; a lone quote stays.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') {
        return text.mid(1, text.size() - 2);
    }
    return text;
}

void logSkipped(const QString& section, const QString& key, const QString& why) {
    platform::DebugLog::write(
        QStringLiteral("skin: [%1] %2 %3").arg(section, key, why).toStdString());
}

}  // namespace

SkinElementReader::SkinElementReader(const platform::IniSectionIndex& sections, QDir pictureFolder)
    : sections_(sections), pictureFolder_(std::move(pictureFolder)) {}

SkinElement SkinElementReader::read(const QString& section) const {
    SkinElement element = readLooks(section, QString());
    for (const auto& [part, prefix] : PartPrefixes) {
        // A part is read only when some key in the section starts with its prefix, so a section
        // without Thumb or Button keys keeps the derived parts.
        if (describes(section, prefix)) element.setPart(part, readLooks(section, prefix));
    }
    return element;
}

bool SkinElementReader::describes(const QString& section, const QString& prefix) const {
    const QString folded = foldedName(prefix);
    const QHash<QString, QString>& values = sectionValues(section);
    // Keys in the cache are already folded, so the prefix is folded too before comparing.
    return std::any_of(values.keyBegin(), values.keyEnd(),
                       [&](const QString& key) { return key.startsWith(folded); });
}

SkinElement SkinElementReader::readLooks(const QString& section, const QString& prefix) const {
    const PerState<QColor> fills =
        perState(section, prefix + QStringLiteral("Fill"), &SkinElementReader::colour);
    const PerState<QColor> borders =
        perState(section, prefix + QStringLiteral("Border"), &SkinElementReader::colour);
    const PerState<QColor> texts =
        perState(section, prefix + QStringLiteral("Text"), &SkinElementReader::colour);
    const PerState<SkinPicture> images =
        perState(section, prefix + QStringLiteral("Picture"), &SkinElementReader::picture);
    const PerState<QString> captions =
        perState(section, prefix + QStringLiteral("Caption"), &SkinElementReader::caption);

    SkinElement element;
    for (const SkinState state : AllStates) {
        SkinLook look;
        look.fill = resolve(fills, state).value_or(QColor());
        look.border = resolve(borders, state).value_or(QColor());
        // A caption must stay readable even where the skin forgot its colour.
        look.text = resolve(texts, state).value_or(SkinElement::neutral().look(state).text);
        look.picture = chainedPicture(images, state);
        look.caption = resolve(captions, state).value_or(QString());
        element.setLook(state, std::move(look));
    }
    const std::size_t disabled = indexOf(SkinState::Disabled);
    // Dimming is used only when the skin sets none of FillDisabled, BorderDisabled and
    // TextDisabled for this prefix. With just Fill and FillHover, Disabled borrows the normal fill
    // and is drawn at half opacity.
    element.setDimsWhenDisabled(!fills[disabled] && !borders[disabled] && !texts[disabled]);
    // A disabled picture of its own also turns dimming off, through dimsWhenDisabled.
    element.setOwnDisabledPicture(images[disabled].value_or(SkinPicture()));
    element.setRadius(number(section, prefix + QStringLiteral("Radius"), 0));
    element.setBorderWidth(number(section, prefix + QStringLiteral("BorderWidth"), 1));
    element.setPictureSlices(margins(section, prefix + QStringLiteral("PictureSlices")));
    element.setCaptionMargins(margins(section, prefix + QStringLiteral("CaptionMargins")));
    // Any nonzero CaptionBold makes the caption bold; a bad value reads as 0.
    element.setCaptionBold(number(section, prefix + QStringLiteral("CaptionBold"), 0) != 0);
    return element;
}

std::optional<QString> SkinElementReader::value(const QString& section, const QString& key) const {
    const QHash<QString, QString>& values = sectionValues(section);
    const auto raw = values.constFind(foldedName(key.trimmed()));
    if (raw == values.cend()) return std::nullopt;
    const QString text = unquoted(withoutRemark(*raw).trimmed());
    // An empty value, as in "Fill=" or "Fill= ; remark", counts as absent, so the state borrows
    // instead.
    if (text.isEmpty()) return std::nullopt;
    return text;
}

const QHash<QString, QString>& SkinElementReader::sectionValues(const QString& section) const {
    // read() asks for many keys of the same section in a row, so that section's entries are folded
    // once and kept until another section is asked for. The returned reference changes with that
    // next section.
    if (cachedSection_ && *cachedSection_ == section) return cachedValues_;
    cachedValues_.clear();
    for (const auto& [name, text] : sections_.entries(section.toStdU16String())) {
        // The first of a name wins, as in every other lookup in the file.
        const QString key = foldedName(QString::fromStdU16String(name));
        if (!cachedValues_.contains(key))
            cachedValues_.insert(key, QString::fromStdU16String(text));
    }
    cachedSection_ = section;
    return cachedValues_;
}

std::optional<QString> SkinElementReader::caption(const QString& section,
                                                  const QString& key) const {
    const auto text = value(section, key);
    if (!text) return std::nullopt;
    return CaptionLayout::bounded(*text);
}

std::optional<QColor> SkinElementReader::colour(const QString& section, const QString& key) const {
    const auto text = value(section, key);
    if (!text) return std::nullopt;
    const QColor parsed = QColor::fromString(*text);
    if (!parsed.isValid()) {
        // A bad colour is logged and dropped, so the state borrows from its chain as if the key
        // were missing.
        logSkipped(section, key, QStringLiteral("is not a colour: ") + *text);
        return std::nullopt;
    }
    return parsed;
}

std::optional<SkinPicture> SkinElementReader::picture(const QString& section,
                                                      const QString& key) const {
    const auto text = value(section, key);
    if (!text) return std::nullopt;
    // Skins made on Windows separate folders with backslashes.
    QString relative = *text;
    // QDir::filePath keeps an absolute path as given and joins a relative one to the skin's
    // folder.
    relative.replace(u'\\', u'/');
    const QString path = pictureFolder_.filePath(relative);
    // The same file named by several keys or sections is loaded once by this reader. A failed load
    // is not cached, so each key naming that file is tried and logged again.
    if (const auto known = pictures_.constFind(path); known != pictures_.cend()) return *known;
    auto loaded = SkinPicture::load(path, pictureFolder_.absolutePath());
    if (!loaded) {
        logSkipped(section, key,
                   QStringLiteral("picture cannot be read, drawn from colours: ") + path);
        return std::nullopt;
    }
    pictures_.insert(path, *loaded);
    return loaded;
}

QMargins SkinElementReader::margins(const QString& section, const QString& key) const {
    const auto text = value(section, key);
    if (!text) return {};
    const QStringList parts = text->split(u',');
    std::array<int, 4> edges{};
    // One size applies to every edge; four are taken as left, top, right, bottom, so "4" gives
    // 4,4,4,4.
    if (parts.size() != 1 && parts.size() != 4) {
        logSkipped(section, key, QStringLiteral("is not one or four sizes: ") + *text);
        return {};
    }
    for (qsizetype i = 0; i < 4; ++i) {
        bool ok = false;
        const int edge = parts[parts.size() == 1 ? 0 : i].trimmed().toInt(&ok);
        // Any unreadable or negative edge drops the whole value, leaving zero margins.
        if (!ok || edge < 0) {
            logSkipped(section, key, QStringLiteral("is not one or four sizes: ") + *text);
            return {};
        }
        edges[static_cast<std::size_t>(i)] = edge;
    }
    return {edges[0], edges[1], edges[2], edges[3]};
}

int SkinElementReader::number(const QString& section, const QString& key, int fallback) const {
    const auto text = value(section, key);
    if (!text) return fallback;
    bool ok = false;
    const int parsed = text->toInt(&ok);
    // A negative or non-numeric value is logged and gives the caller's default: 0 for radius and
    // CaptionBold, 1 for border width.
    if (!ok || parsed < 0) {
        logSkipped(section, key, QStringLiteral("is not a size: ") + *text);
        return fallback;
    }
    return parsed;
}

template <typename T>
SkinElementReader::PerState<T> SkinElementReader::perState(const QString& section,
                                                           const QString& baseKey,
                                                           ValueReader<T> readOne) const {
    PerState<T> own;
    for (const SkinState state : AllStates)
        own[indexOf(state)] = (this->*readOne)(section, keyFor(baseKey, state));
    return own;
}

}  // namespace window
