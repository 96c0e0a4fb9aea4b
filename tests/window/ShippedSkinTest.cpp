/*
 * Checks the skin files shipped with the program, read from a folder fixed at build time.
 * ShippedSkins lists each file with the element names the windows look up. One suite requires each
 * of those names to exist with a valid fill in all four states. Another scans the raw file for
 * picture keys and requires every referenced file to load as a vector picture that paints
 * something. Two tests on the main skin check that selected buttons differ clearly in colour from
 * plain ones, and that the action buttons have distinct, displayable captions or else pictures.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "window/SkinData.h"
#include "window/SkinElement.h"
#include "window/SkinPicture.h"

namespace window::test {
namespace {

// Joined by string literal concatenation, so the build-time directory macro must expand to a
// string literal.
QString shippedSkin(const char* file) {
    return QStringLiteral(STORMCREST_SKIN_DIR "/") + QString::fromLatin1(file);
}

// Builds prefix, number and suffix for 1 to last, e.g. ("p", 3, "button") gives p1button,
// p2button, p3button; last below 1 gives an empty list.
QStringList numbered(const char* prefix, int last, const char* suffix) {
    QStringList names;
    for (int i = 1; i <= last; ++i) {
        names.append(QStringLiteral("%1%2%3")
                         .arg(QString::fromLatin1(prefix))
                         .arg(i)
                         .arg(QString::fromLatin1(suffix)));
    }
    return names;
}

// Sum of channel differences, ignoring alpha; ranges 0 to 765, e.g. (255,0,0) against (0,0,255)
// gives 510.
int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Whether the fonts on this machine draw every character of text with the default font or a
// fallback for it, rather than an empty box.
bool everyGlyphIsInstalled(const QString& text) {
    // One line is enough here: only which glyphs are chosen matters, not where they fall.
    QTextLayout layout(text, QFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        // Glyph 0 of every font is the box drawn for a character it lacks.
        if (glyphs.contains(0u)) return false;
    }
    return true;
}

// The values of every Picture key (any state, any part) in a skin file, remarks removed.
QStringList pictureReferences(const QString& skinFile) {
    // An unreadable file gives an empty list, which the picture test reports through its isEmpty
    // check.
    QFile file(skinFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList references;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(u'=');
        // Lines with no '=' and remark lines starting with ';' are skipped.
        if (equals < 0 || trimmed.startsWith(u';')) continue;
        const QString key = trimmed.left(equals);
        // The parts' pictures too ("ThumbPicture"), but not the slices of any.
        if (!key.contains(QStringLiteral("Picture"), Qt::CaseInsensitive)) continue;
        if (key.contains(QStringLiteral("Slices"), Qt::CaseInsensitive)) continue;
        // The value is cut at the first " ;" so a trailing remark goes, e.g. "pics/a.svg ; arrow"
        // gives "pics/a.svg"; a ';' with no space before it stays in the value.
        references.append(trimmed.mid(equals + 1).section(QStringLiteral(" ;"), 0, 0).trimmed());
    }
    return references;
}

bool hasVisiblePixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) return true;
        }
    }
    return false;
}

// file is the name within the skin folder and also names the generated tests; elements are the
// section names looked up in it.
struct ShippedSkin {
    const char* file;
    QStringList elements;
};

std::ostream& operator<<(std::ostream& out, const ShippedSkin& skin) {
    return out << skin.file;
}

class ShippedSkinTest : public ::testing::TestWithParam<ShippedSkin> {};

// The windows ask for these names; a missing or mistyped one would fall back to the neutral look.
TEST_P(ShippedSkinTest, EveryElementTheWindowsUseIsSkinned) {
    SkinData data;
    // ASSERT ends the test at a file that will not load, since every later lookup would fail as
    // well.
    ASSERT_TRUE(data.load(shippedSkin(GetParam().file)));
    for (const QString& name : GetParam().elements) {
        SCOPED_TRACE(name.toStdString());
        const SkinElement* element = data.element(name);
        ASSERT_NE(element, nullptr);
        for (const SkinState state :
             {SkinState::Normal, SkinState::Hover, SkinState::Down, SkinState::Disabled}) {
            // Only that the fill is valid is checked in each state, not its value.
            EXPECT_TRUE(element->look(state).fill.isValid());
        }
    }
}

// The main skin adds p1button to p5button with their buttonfoc partners, and t1button to t14button
// with their atbutton partners, 50 names in all.
const ShippedSkin ShippedSkins[] = {
    {"mainskin.ini", QStringList{"form", "traypanel", "buttonsave", "buttonload", "buttonconn",
                                 "buttonretry", "buttondoc", "buttoninfo", "LightOptbutton",
                                 "buttonplay", "buttonpause", "buttonreplay"} +
                         numbered("p", 5, "button") + numbered("p", 5, "buttonfoc") +
                         numbered("t", 14, "button") + numbered("t", 14, "atbutton")},
    {"skin.ini", QStringList{"form", "button", "radiobox", "progressframe", "progresssegment"}},
    {"lightoptskin.ini", QStringList{"form", "buttonON", "buttonOK", "buttonApply", "slider",
                                     "spinedit", "checkradio"}},
    {"macrofunskin.ini",
     QStringList{"form", "vscrollbar", "spinedit", "buttonDelayTime", "buttonRecord", "buttonStop",
                 "buttonDel", "buttonup", "buttondown", "buttonRep", "buttonrepeat", "buttonLoad",
                 "buttonSave", "buttonOKEXIT", "buttoninfo"}},
};

INSTANTIATE_TEST_SUITE_P(Files, ShippedSkinTest, ::testing::ValuesIn(ShippedSkins),
                         [](const ::testing::TestParamInfo<ShippedSkin>& tested) {
                             std::string name = tested.param.file;
                             // Test names are the file name up to its first dot, e.g. mainskin.ini
                             // gives mainskin; gtest needs these unique and made of letters,
                             // digits and underscores.
                             return name.substr(0, name.find('.'));
                         });

// A selected profile or the key being edited has to stand out at a glance.
TEST(ShippedMainSkinTest, SelectedButtonsStandOutFromPlainOnes) {
    SkinData data;
    ASSERT_TRUE(data.load(shippedSkin("mainskin.ini")));
    // With distance as defined, 120 is e.g. a shift of 40 in each channel, or of 120 in one.
    constexpr int clearlyDifferent = 120;
    struct Pair {
        QStringList plain;
        QStringList selected;
    };
    const std::vector<Pair> pairs = {
        {numbered("p", 5, "button"), numbered("p", 5, "buttonfoc")},
        {numbered("t", 14, "button"), numbered("t", 14, "atbutton")},
    };
    for (const Pair& pair : pairs) {
        // plain and selected come from numbered with the same counts, so index i pairs p1button
        // with p1buttonfoc, and so on.
        for (qsizetype i = 0; i < pair.plain.size(); ++i) {
            SCOPED_TRACE(pair.selected[i].toStdString());
            const SkinElement* plain = data.element(pair.plain[i]);
            const SkinElement* selected = data.element(pair.selected[i]);
            ASSERT_NE(plain, nullptr);
            ASSERT_NE(selected, nullptr);
            for (const SkinState state : {SkinState::Normal, SkinState::Hover, SkinState::Down}) {
                EXPECT_GE(distance(plain->look(state).fill, selected->look(state).fill),
                          clearlyDifferent);
            }
        }
    }
}

// The main window's action buttons have no caption of their own: each shows its element's word
// or, where the picture is the symbol, a picture; no two say the same.
TEST(ShippedMainSkinTest, ActionButtonsCanBeToldApart) {
    SkinData data;
    ASSERT_TRUE(data.load(shippedSkin("mainskin.ini")));
    const QStringList actions = {"buttonsave",  "buttonload",  "buttonconn",
                                 "buttonretry", "buttondoc",   "buttoninfo",
                                 "buttonplay",  "buttonpause", "buttonreplay"};
    QStringList captions;
    for (const QString& name : actions) {
        SCOPED_TRACE(name.toStdString());
        const SkinElement* element = data.element(name);
        ASSERT_NE(element, nullptr);
        const QString caption = element->look(SkinState::Normal).caption;
        // A button without a normal caption must carry a picture instead; captionless buttons are
        // not added to captions, so several may lack one.
        if (caption.isEmpty()) {
            EXPECT_FALSE(element->look(SkinState::Normal).picture.isNull());
            continue;
        }
        EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        EXPECT_TRUE(everyGlyphIsInstalled(caption)) << caption.toStdString();
        captions.append(caption);
    }
}

// The picture files every shipped skin names, in every state: each is there and draws.
class ShippedPicturesTest : public ::testing::TestWithParam<ShippedSkin> {};

TEST_P(ShippedPicturesTest, EveryPictureNamedExistsAndRenders) {
    const QString skinFile = shippedSkin(GetParam().file);
    const QStringList references = pictureReferences(skinFile);
    EXPECT_FALSE(references.isEmpty());
    for (const QString& reference : references) {
        SCOPED_TRACE(reference.toStdString());
        const QString path = QFileInfo(skinFile).dir().filePath(reference);
        // ASSERT ends the test at the first reference that does not load, so later references go
        // unchecked.
        const auto picture = SkinPicture::load(path);
        ASSERT_TRUE(picture.has_value());
        EXPECT_TRUE(picture->isVector());
        EXPECT_FALSE(picture->size().isEmpty());
        // Painted at its own size onto a transparent image, so any pixel with alpha shows the
        // picture drew something.
        QImage image(picture->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture->paint(painter, QRectF(image.rect()));
        painter.end();
        EXPECT_TRUE(hasVisiblePixels(image));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedPicturesTest, ::testing::ValuesIn(ShippedSkins),
                         [](const ::testing::TestParamInfo<ShippedSkin>& tested) {
                             std::string name = tested.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace window::test
