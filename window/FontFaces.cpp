/*
 * Registers substitute families for the Windows face names, which QFont falls back on when the
 * named face is not installed. It also turns an InterfaceFont into a QFont by family name and
 * point size.
 */
#include "window/FontFaces.h"

#include <QStringList>

namespace window {

void FontFaces::installSubstitutes() {
    // Each list is added to the named family's substitutes in the order given.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("VL PGothic")});
    QFont::insertSubstitutions(QStringLiteral("Dotum"),
                               {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("UnDotum")});
    QFont::insertSubstitutions(QStringLiteral("SimSun-18030"), {QStringLiteral("Noto Sans CJK SC"),
                                                                QStringLiteral("AR PL UMing CN")});
    // A face name outside ASCII, written as escaped code points and converted from UTF-8.
    QFont::insertSubstitutions(
        QString::fromUtf8("\u65B0\u7D30\u660E\u9AD4"),
        {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")});
}

QFont FontFaces::toQFont(const stormcrest::core::InterfaceFont& font) {
    // Qt picks glyphs by script itself; the Windows character set has no counterpart.
    QFont result(QString::fromStdU16String(font.familyName));
    // Only the family name and point size are carried over into the QFont.
    result.setPointSize(font.pointSize);
    return result;
}

}  // namespace window
