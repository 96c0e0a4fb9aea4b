/*
 * Checks how CaptionLayout fits a caption into a control's rectangle: which captions wrap onto
 * more lines and which also get a smaller font. Each FitCase gives a caption, an area, and whether
 * the result should wrap and whether its font should drop below the 13 px start. The parameterised
 * test builds a centred layout from a bold 13 px font, then compares fits(), the word-wrap flag
 * and the resolved pixel size. A separate test gives a caption too long for any size and expects
 * no fit, with the font stopped at SmallestPixelSize.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QRect>
#include <QString>
#include <ostream>

#include "window/CaptionLayout.h"

namespace window::test {
namespace {

// One caption to fit; name also names the generated test and is what operator<< prints on failure.
struct FitCase {
    const char* name;
    QString caption;
    QSize area;
    bool wraps;        // broken over more than one line
    bool smallerFont;  // drawn below the control's font size
};

std::ostream& operator<<(std::ostream& out, const FitCase& c) {
    return out << c.name;
}

class CaptionLayoutTest : public ::testing::TestWithParam<FitCase> {
  protected:
    // The smallerFont expectation compares against this same 13, so the two must change together.
    static QFont buttonFont() {
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        return font;
    }
};

TEST_P(CaptionLayoutTest, CaptionFitsItsAreaAsLargeAsItCan) {
    const FitCase& fit = GetParam();
    const CaptionLayout layout(buttonFont(), fit.caption, QRect(QPoint(0, 0), fit.area),
                               Qt::AlignCenter);
    EXPECT_TRUE(layout.fits());
    EXPECT_EQ((layout.flags() & Qt::TextWordWrap) != 0, fit.wraps);
    // QFontInfo gives the pixel size the font actually resolves to, not only the one that was
    // asked for.
    EXPECT_EQ(QFontInfo(layout.font()).pixelSize() < 13, fit.smallerFont);
    EXPECT_GE(QFontInfo(layout.font()).pixelSize(), CaptionLayout::SmallestPixelSize);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionLayoutTest,
    ::testing::Values(
        FitCase{"short_word_stays", QStringLiteral("SAVE"), {56, 25}, false, false},
        // The tall light button: one word, broken where the second word starts.
        FitCase{"joined_words_break", QStringLiteral("LightOption"), {50, 46}, true, false},
        FitCase{"no_room_for_two_lines_shrinks", QStringLiteral("REGISTER"), {44, 20}, true, true},
        FitCase{"japanese_breaks_between_characters",
                QString::fromUtf8("\xe3\x83\xa9\xe3\x82\xa4\xe3\x83\x88\xe8\xa8\xad\xe5\xae\x9a"),
                {50, 46},
                true,
                false}),
    [](const ::testing::TestParamInfo<FitCase>& tested) { return std::string(tested.param.name); });

TEST(CaptionLayoutLimitTest, CaptionThatNeverFitsStopsAtTheSmallestReadableSize) {
    QFont font;
    font.setPixelSize(13);
    const CaptionLayout layout(font, QStringLiteral("CONFIGURATION"), QRect(0, 0, 20, 10),
                               Qt::AlignCenter);
    EXPECT_FALSE(layout.fits());
    EXPECT_EQ(QFontInfo(layout.font()).pixelSize(), CaptionLayout::SmallestPixelSize);
}

}  // namespace
}  // namespace window::test
