/*
 * Loads a skin INI file into a table of elements keyed by folded name, and answers draw and colour
 * lookups, falling back to the neutral element for any name it lacks. Loading reads the file with
 * a size bound, decodes and parses it, then reads one element per section in header order. The
 * header names are taken from the raw text so that their order and repeats are seen.
 */
#include "window/SkinData.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "platform/posix/IniCodec.h"
#include "platform/posix/IniDocument.h"
#include "platform/posix/IniFile.h"
#include "platform/posix/IniSectionIndex.h"
#include "window/FoldedName.h"
#include "window/SkinElementReader.h"

namespace window {
namespace {

// The names of the "[name]" headers, in file order.
QStringList sectionNames(const QString& text) {
    QStringList names;
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(u'[')) continue;
        const qsizetype close = trimmed.indexOf(u']');
        if (close < 0) continue;
        // Text between '[' and the first ']' is trimmed, so "[ Button ]" names Button and "[]" is
        // skipped.
        const QString name = trimmed.mid(1, close - 1).trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    return names;
}

}  // namespace

bool SkinData::load(const QString& iniPath) {
    // The table is cleared first, so a failed load leaves an empty skin with loaded() false.
    clear();
    // An empty path counts as a file that cannot be opened, without touching the file system.
    platform::BoundedFile::Result read{{}, platform::BoundedFile::Fault::CannotOpen};
    if (!iniPath.isEmpty()) {
        read = platform::BoundedFile::read(QFile::encodeName(iniPath).toStdString(),
                                           platform::IniFile::ReadLimit);
    }
    if (!read.ok()) {
        platform::DebugLog::write("skin: cannot read " + iniPath.toStdString() +
                                  ", controls get the neutral look");
        return false;
    }
    const std::u16string text = platform::IniCodec::decode(read.bytes).text;
    const platform::IniDocument document = platform::IniDocument::parse(text);
    const platform::IniSectionIndex sections(document);
    // Picture paths in the skin are taken relative to the INI file's absolute folder.
    const SkinElementReader reader(sections, QFileInfo(iniPath).absoluteDir());
    for (const QString& name : sectionNames(QString::fromStdU16String(text))) {
        const QString key = foldedName(name);
        // The first section of a name wins, as it does for every other lookup in the file.
        if (!elements_.contains(key)) elements_.insert(key, reader.read(name));
    }
    loaded_ = true;
    return true;
}

void SkinData::clear() {
    elements_.clear();
    loaded_ = false;
}

const SkinElement* SkinData::element(const QString& name) const {
    const auto found = elements_.constFind(foldedName(name));
    // Returns a pointer into the hash, valid until the next load.
    return found == elements_.cend() ? nullptr : &found.value();
}

const SkinElement& SkinData::elementOrNeutral(const QString& name) const {
    const SkinElement* found = element(name);
    return found ? *found : SkinElement::neutral();
}

void SkinData::draw(QPainter& painter, const QString& name, const QRect& rect,
                    SkinState state) const {
    elementOrNeutral(name).draw(painter, rect, state);
}

QColor SkinData::textColour(const QString& name, SkinState state) const {
    return elementOrNeutral(name).textColour(state);
}

}  // namespace window
