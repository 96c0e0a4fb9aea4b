/*
 * Checks that ElidedLabel, when its text is too wide, shows the end of the text behind a leading
 * ellipsis while text() still returns the whole string. The label is fixed at 48 by 18 with a 9 px
 * font. Each case gives what the shown text should end with and whether it should be unchanged,
 * and every case requires the shown text to fit the contents width.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "window/ElidedLabel.h"

namespace {

struct ElisionCase {
    const char* name;
    QString text;
    QString shownEnd;  // what the drawn text ends with
    bool whole;        // drawn as it stands
};

class ElidedLabelTest : public testing::TestWithParam<ElisionCase> {};

}  // namespace

TEST_P(ElidedLabelTest, KeepsTheEndOfATextTooLongForIt) {
    const ElisionCase& c = GetParam();
    window::ElidedLabel label;
    QFont font = label.font();
    font.setPixelSize(9);
    label.setFont(font);
    label.resize(48, 18);
    label.setText(c.text);

    const QString shown = label.shownText();
    EXPECT_EQ(label.text(), c.text);
    EXPECT_EQ(shown == c.text, c.whole) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.shownEnd)) << shown.toStdString();
    if (!c.whole) {
        // QChar(0x2026) is the ellipsis character.
        EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    }
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), label.contentsRect().width());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ElidedLabelTest,
    testing::Values(ElisionCase{"fits", QStringLiteral("LAUNCH"), QStringLiteral("LAUNCH"), true},
                    ElisionCase{"programName", QStringLiteral("LAUNCH firefox"),
                                QStringLiteral("fox"), false},
                    ElisionCase{"empty", QString(), QString(), true}),
    [](const testing::TestParamInfo<ElisionCase>& param) { return param.param.name; });
