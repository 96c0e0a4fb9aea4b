/*
 * Rewrites an SVG by streaming it from a QXmlStreamReader into a QXmlStreamWriter, copying the
 * document, its elements, its text and CDATA, while a Rewriter decides each start element's
 * attributes. An href on an <image> is replaced by a base64 data: URI. That URI is built from a
 * data URI's payload or from a file inside the skin folder, after BoundedBitmap measures it
 * against a pixel budget that the Rewriter carries across the whole document. An image that fails
 * is dropped with everything inside it, and any other href is kept only when it starts with "#".
 * An unresolved entity reference or a parse error yields an empty result.
 */
#include "window/SvgImageFilter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>
#include <QUrl>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdint>
#include <optional>

#include "platform/posix/BoundedFile.h"
#include "platform/posix/DebugLog.h"
#include "window/BoundedBitmap.h"
#include "window/SkinPicture.h"

namespace window {
namespace {

QStringView localName(QStringView qualifiedName) {
    // Any prefix is dropped, so "xlink:href" and "href" both compare as "href".
    const qsizetype colon = qualifiedName.lastIndexOf(u':');
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

bool hasScheme(const QString& reference, QLatin1String scheme) {
    return reference.startsWith(scheme, Qt::CaseInsensitive);
}

// "data:[type][;base64],payload"; nullopt when it is no data URI that can be decoded.
std::optional<QByteArray> dataUriBytes(const QString& reference) {
    const qsizetype comma = reference.indexOf(u',');
    if (comma < 0) return std::nullopt;
    // The caller passes only text starting with "data:", so the header starts at index 5;
    // "data:,a%20b" has an empty header and percent-decodes to "a b".
    const QString header = reference.mid(5, comma - 5);
    const QByteArray payload = reference.mid(comma + 1).toLatin1();
    if (!header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        return QByteArray::fromPercentEncoding(payload);
    }
    QByteArray compact = payload;
    // Strict decoding aborts on whitespace, so the spaces, tabs and line breaks that may wrap a
    // payload are removed first.
    compact.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

// The bytes of a file named by the SVG, by the rules the skin reads its own pictures with, and
// only from inside the skin's folder: the real path decides, so a link cannot lead out.
std::optional<QByteArray> skinFileBytes(QString reference, const QString& svgFolder,
                                        const QString& skinFolder) {
    if (hasScheme(reference, QLatin1String("file:"))) {
        reference = QUrl(reference).toLocalFile();
    } else if (QUrl(reference).scheme().size() > 1) {
        return std::nullopt;  // http: and the like: nothing is fetched
    }
    reference.replace(u'\\', u'/');
    if (reference.isEmpty()) return std::nullopt;
    // A relative name is resolved from the SVG's folder and then links are followed; the canonical
    // path is empty when the file does not exist.
    const QString real = QFileInfo(QDir(svgFolder).filePath(reference)).canonicalFilePath();
    const QString root = QFileInfo(skinFolder).canonicalFilePath();
    // The trailing "/" keeps a sibling folder out: with root "/s/skin", "/s/skin2/a.png" does not
    // match.
    if (real.isEmpty() || root.isEmpty() || !real.startsWith(root + u'/')) return std::nullopt;
    const auto read =
        platform::BoundedFile::read(QFile::encodeName(real).toStdString(), SkinPicture::ReadLimit);
    if (!read.ok()) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                      static_cast<qsizetype>(read.bytes.size()));
}

// What an <image> may show in place of what it names; nullopt when it shows nothing.
std::optional<QString> safeImageReference(const QString& written, const QString& svgFolder,
                                          const QString& skinFolder, std::int64_t& pixelsLeft) {
    const QString reference = written.trimmed();
    const auto bytes = hasScheme(reference, QLatin1String("data:"))
                           ? dataUriBytes(reference)
                           : skinFileBytes(reference, svgFolder, skinFolder);
    // File bytes are already bounded by the read; data URI bytes meet the same limit here.
    if (!bytes || bytes->size() > static_cast<qsizetype>(SkinPicture::ReadLimit)) {
        return std::nullopt;
    }
    // measure sees the budget left for the whole document, and what this image takes is
    // subtracted, so later images get less.
    const auto measured = BoundedBitmap::measure(*bytes, pixelsLeft);
    if (!measured) return std::nullopt;
    pixelsLeft -= measured->pixels;
    // The format is the one measure reports, whatever the written URI claimed.
    return QStringLiteral("data:image/%1;base64,")
        .arg(QString::fromLatin1(measured->format))
        .append(QString::fromLatin1(bytes->toBase64()));
}

class Rewriter {
  public:
    // Holds references to both folders, which must outlive it, and writes into out.
    Rewriter(const QString& svgFolder, const QString& skinFolder, QByteArray& out)
        : svgFolder_(svgFolder), skinFolder_(skinFolder), writer_(&out) {}

    // False, writing nothing, for an image that shows nothing: the caller skips it whole.
    bool writeElement(const QXmlStreamReader& reader) {
        const QString name = reader.qualifiedName().toString();
        const bool isImage = localName(name) == QLatin1String("image");
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QString attributeName = attribute.qualifiedName().toString();
            const QString value = attribute.value().toString();
            if (localName(attributeName) != QLatin1String("href")) {
                kept.append(attributeName, value);
            } else if (isImage) {
                const auto safe = safeImageReference(value, svgFolder_, skinFolder_, pixelsLeft_);
                if (!safe) {
                    platform::DebugLog::write("skin: SVG image left out: " +
                                              value.left(200).toStdString());
                    return false;
                }
                kept.append(attributeName, *safe);
            } else if (value.trimmed().startsWith(u'#')) {
                kept.append(attributeName, value);
            }
        }
        writer_.writeStartElement(name);
        writer_.writeAttributes(kept);
        return true;
    }

    QXmlStreamWriter& writer() { return writer_; }

  private:
    const QString& svgFolder_;
    const QString& skinFolder_;
    QXmlStreamWriter writer_;
    // One Rewriter serves a whole filtered() call, so every image of one document draws on this
    // budget.
    std::int64_t pixelsLeft_ = BoundedBitmap::PixelBudget;
};

}  // namespace

QByteArray SvgImageFilter::filtered(const QByteArray& svg, const QString& svgFolder,
                                    const QString& skinFolder) {
    QByteArray out;
    Rewriter rewriter(svgFolder, skinFolder, out);
    QXmlStreamWriter& writer = rewriter.writer();
    QXmlStreamReader reader(svg);
    // Prefixes and namespace declarations are copied as written.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartDocument:
                writer.writeStartDocument();
                break;
            case QXmlStreamReader::EndDocument:
                writer.writeEndDocument();
                break;
            case QXmlStreamReader::StartElement:
                // Skipping consumes the element's end too, so no unmatched writeEndElement follows
                // a start that was never written.
                if (!rewriter.writeElement(reader)) reader.skipCurrentElement();
                break;
            case QXmlStreamReader::EndElement:
                writer.writeEndElement();
                break;
            case QXmlStreamReader::Characters:
                if (reader.isCDATA()) {
                    writer.writeCDATA(reader.text().toString());
                } else {
                    writer.writeCharacters(reader.text().toString());
                }
                break;
            case QXmlStreamReader::EntityReference:
                // An entity the text does not declare: the renderer could not read it either.
                return {};
            default:
                // The document type (its entities are already expanded above), comments and
                // processing instructions draw nothing.
                break;
        }
    }
    // A truncated or malformed document ends reading with an error, and none of the partial output
    // is returned.
    if (reader.hasError()) return {};
    return out;
}

}  // namespace window
