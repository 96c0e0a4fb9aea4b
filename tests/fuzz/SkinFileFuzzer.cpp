// Feeds arbitrary skin files to the skin reader and draws every element it finds in every state.
// What follows a line "----" is the SVG picture "x.svg" beside the skin file, so that the SVG
// text is fuzzed too; the folder also holds a bitmap and an SVG that shows it.
#include <stdlib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "window/CaptionLayout.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"
#include "window/SkinPart.h"
#include "window/SvgImageFilter.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool hasLocalName(QStringView qualifiedName, QLatin1String local) {
    return qualifiedName == local || qualifiedName.endsWith(QLatin1String(":") + local);
}

// The names the seeds use; the reader's lookups run through Qt's hashing, which the fuzzer cannot
// see into, so new names rarely appear.
const std::array<QString, 6> ElementNames = {QStringLiteral("a"),    QStringLiteral("button"),
                                             QStringLiteral("form"), QStringLiteral("slider"),
                                             QStringLiteral("x"),    QStringLiteral("")};

constexpr std::array<window::SkinState, 4> States = {
    window::SkinState::Normal, window::SkinState::Hover, window::SkinState::Down,
    window::SkinState::Disabled};

QTemporaryDir* folder = nullptr;

void write(const QString& name, const QByteArray& bytes) {
    QFile file(folder->filePath(name));
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes) == bytes.size());
}

void draw(const window::SkinElement& element) {
    QImage image(12, 8, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const window::SkinState state : States) {
        element.draw(painter, image.rect(), state);
        const QString& caption = element.look(state).caption;
        require(caption.size() <= window::CaptionLayout::LongestCaption);
        require(caption.isEmpty() || !caption.back().isHighSurrogate());
    }
}

// What the SVG renderer gets names nothing outside its own text but the images let in, and
// filtering it again changes nothing.
void checkFiltered(const QByteArray& svg) {
    const QByteArray filtered =
        window::SvgImageFilter::filtered(svg, folder->path(), folder->path());
    if (filtered.isEmpty()) return;
    QXmlStreamReader reader(filtered);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const bool isImage = hasLocalName(reader.qualifiedName(), QLatin1String("image"));
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (!hasLocalName(attribute.qualifiedName(), QLatin1String("href"))) continue;
            const QStringView value = attribute.value();
            require(value.trimmed().startsWith(u'#') ||
                    (isImage && value.startsWith(QLatin1String("data:image/"))));
        }
    }
    require(!reader.hasError());
    require(window::SvgImageFilter::filtered(filtered, folder->path(), folder->path()) == filtered);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt warns of every broken SVG; at this rate that is all the fuzzer would print.
    ::setenv("QT_LOGGING_RULES", "qt.*=false", 1);
    static QGuiApplication application(*argc, *argv);
    folder = new QTemporaryDir();
    require(folder->isValid());
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    require(red.save(folder->filePath(QStringLiteral("b.png")), "PNG"));
    write(QStringLiteral("a.svg"),
          "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
          "width='8' height='8'><image width='8' height='8' xlink:href='b.png'/></svg>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf("\n----\n");
    const QByteArray svg = split < 0 ? QByteArray() : input.mid(split + 6);
    write(QStringLiteral("skin.ini"), split < 0 ? input : input.left(split));
    write(QStringLiteral("x.svg"), svg);
    checkFiltered(svg);

    window::SkinData skin;
    require(skin.load(folder->filePath(QStringLiteral("skin.ini"))));
    for (const QString& name : ElementNames) {
        const window::SkinElement* element = skin.element(name);
        if (element == nullptr) continue;
        draw(*element);
        for (const window::SkinPart part : {window::SkinPart::Thumb, window::SkinPart::Button}) {
            draw(element->part(part));
        }
    }
    return 0;
}
