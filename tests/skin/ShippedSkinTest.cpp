#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "stormcrest/skin/SkinData.h"
#include "stormcrest/skin/SkinElement.h"

namespace skin::test {
namespace {

using stormcrest::skin::SkinData;
using stormcrest::skin::SkinElement;
using stormcrest::skin::SkinState;

QString shippedSkin(const char* file) {
    return QStringLiteral(STORMCREST_SKIN_DIR "/") + QString::fromLatin1(file);
}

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

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// Whether the fonts on this machine draw every character of text with the default font or a
// fallback for it, rather than an empty box.
bool everyGlyphIsInstalled(const QString& text) {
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
    ASSERT_TRUE(data.load(shippedSkin(GetParam().file)));
    for (const QString& name : GetParam().elements) {
        SCOPED_TRACE(name.toStdString());
        const SkinElement* element = data.element(name);
        ASSERT_NE(element, nullptr);
        for (const SkinState state :
             {SkinState::Normal, SkinState::Hover, SkinState::Down, SkinState::Disabled}) {
            EXPECT_TRUE(element->look(state).fill.isValid());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShippedSkinTest,
    ::testing::Values(ShippedSkin{"mainskin.ini",
                                  QStringList{"form", "traypanel", "buttonsave", "buttonload",
                                              "buttonconn", "buttonretry", "buttondoc",
                                              "buttoninfo", "LightOptbutton", "buttonplay",
                                              "buttonpause", "buttonreplay"} +
                                      numbered("p", 5, "button") + numbered("p", 5, "buttonfoc") +
                                      numbered("t", 14, "button") + numbered("t", 14, "atbutton")},
                      ShippedSkin{"skin.ini", QStringList{"form", "button", "radiobox",
                                                          "progressframe", "progresssegment"}}),
    [](const ::testing::TestParamInfo<ShippedSkin>& tested) {
        std::string name = tested.param.file;
        return name.substr(0, name.find('.'));
    });

// A selected profile or the key being edited has to stand out at a glance.
TEST(ShippedMainSkinTest, SelectedButtonsStandOutFromPlainOnes) {
    SkinData data;
    ASSERT_TRUE(data.load(shippedSkin("mainskin.ini")));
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

// The main window's action buttons have no caption of their own; where the skin draws them
// without pictures, the element's caption is all that tells them apart.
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
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        EXPECT_TRUE(everyGlyphIsInstalled(caption)) << caption.toStdString();
        captions.append(caption);
    }
}

}  // namespace
}  // namespace skin::test
