#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "SkinFolder.h"
#include "window/CaptionLayout.h"
#include "window/CaptionLayoutCache.h"
#include "window/SkinButton.h"
#include "window/SkinCheckRadio.h"
#include "window/SkinData.h"
#include "window/SkinElement.h"

namespace window::test {
namespace {

// Lays captions out as the controls do, counting how often.
CaptionLayoutCache::Maker countingMaker(int& layouts) {
    return [&layouts](const QFont& font, const QString& caption, const QRect& area, int flags) {
        ++layouts;
        return CaptionLayout(font, caption, area, flags);
    };
}

QString repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length) text += piece;
    return text.left(length);
}

struct BoundCase {
    const char* name;
    QString caption;
    qsizetype expectedLength;
};

std::ostream& operator<<(std::ostream& out, const BoundCase& c) {
    return out << c.name;
}

class CaptionBoundTest : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CaptionBoundTest, CaptionIsCutToItsBoundBetweenCharacters) {
    const QString bounded = CaptionLayout::bounded(GetParam().caption);
    EXPECT_EQ(bounded.size(), GetParam().expectedLength);
    EXPECT_TRUE(GetParam().caption.startsWith(bounded));
    EXPECT_FALSE(!bounded.isEmpty() && bounded.back().isHighSurrogate());
}

constexpr qsizetype Bound = CaptionLayout::LongestCaption;
// U+1F3AE, two UTF-16 units.
const QString Pair = QString::fromUtf8("\xf0\x9f\x8e\xae");

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionBoundTest,
    ::testing::Values(
        BoundCase{"short_stays", QStringLiteral("UPLOAD"), 6},
        BoundCase{"at_the_bound_stays", repeated(QStringLiteral("ab"), Bound), Bound},
        BoundCase{"a_megabyte_is_cut", repeated(QStringLiteral("Caption "), 1024 * 1024), Bound},
        BoundCase{"pair_across_the_bound_goes_whole",
                  QStringLiteral("x") + repeated(Pair, Bound + 10), Bound - 1},
        BoundCase{"pair_ending_at_the_bound_stays", repeated(Pair, Bound + 10), Bound}),
    [](const ::testing::TestParamInfo<BoundCase>& tested) {
        return std::string(tested.param.name);
    });

TEST(SkinCaptionBoundTest, SkinCaptionIsCutWhenTheSkinIsRead) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(
        folder.writeSkin("main.ini", QStringLiteral("[long]\nCaption=") +
                                         repeated(QStringLiteral("Caption "), 1024 * 1024) +
                                         QStringLiteral("\nCaptionDown=OK\n"))));
    const SkinElement* element = data.element(QStringLiteral("long"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->look(SkinState::Hover).caption.size(), CaptionLayout::LongestCaption);
    EXPECT_EQ(element->look(SkinState::Down).caption, QStringLiteral("OK"));
}

// One layout input changed after the first layout; nothing changed lays out nothing again.
struct ChangeCase {
    const char* name;
    std::function<void(QFont&, QString&, QRect&, int&)> change;
    int layouts;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
    return out << c.name;
}

class CaptionLayoutCacheTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CaptionLayoutCacheTest, CaptionIsLaidOutAgainOnlyWhenWhatItDependsOnChanges) {
    int layouts = 0;
    CaptionLayoutCache cache(countingMaker(layouts));
    QFont font;
    font.setPixelSize(13);
    QString caption = QStringLiteral("LightOption");
    QRect area(0, 0, 50, 46);
    int flags = Qt::AlignCenter;
    cache.layout(font, caption, area, flags);
    GetParam().change(font, caption, area, flags);
    const CaptionLayout& layout = cache.layout(font, caption, area, flags);
    cache.layout(font, caption, area, flags);
    EXPECT_EQ(layouts, GetParam().layouts);
    EXPECT_EQ(QString(layout.text()).remove(QChar(0x200B)), caption);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CaptionLayoutCacheTest,
    ::testing::Values(
        ChangeCase{"nothing", [](QFont&, QString&, QRect&, int&) {}, 1},
        ChangeCase{"font_size", [](QFont& f, QString&, QRect&, int&) { f.setPixelSize(15); }, 2},
        ChangeCase{"bold", [](QFont& f, QString&, QRect&, int&) { f.setBold(true); }, 2},
        ChangeCase{"text", [](QFont&, QString& c, QRect&, int&) { c = QStringLiteral("SAVE"); }, 2},
        ChangeCase{"area", [](QFont&, QString&, QRect& a, int&) { a.setWidth(80); }, 2},
        ChangeCase{"flags", [](QFont&, QString&, QRect&, int& f) { f = Qt::AlignLeft; }, 2}),
    [](const ::testing::TestParamInfo<ChangeCase>& tested) {
        return std::string(tested.param.name);
    });

// Each control that draws a caption, with a long caption to draw.
struct ControlCase {
    const char* name;
    std::function<std::unique_ptr<QAbstractButton>(const SkinData&, int& layouts)> make;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) {
    return out << c.name;
}

class RepaintLayoutTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(RepaintLayoutTest, HoverRepaintsWithoutLayingTheCaptionOutAgain) {
    const SkinFolder folder;
    SkinData data;
    ASSERT_TRUE(data.load(folder.writeSkin(
        "main.ini", QStringLiteral("[long]\nFill=#202020\nFillHover=#303030\nCaption=") +
                        repeated(QStringLiteral("Caption "), 4096) + QStringLiteral("\n"))));
    int layouts = 0;
    const auto control = GetParam().make(data, layouts);
    control->resize(120, 40);
    for (int hover = 0; hover < 3; ++hover) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(control.get(), &enter);
        control->grab();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control.get(), &leave);
        control->grab();
    }
    EXPECT_EQ(layouts, 1);
    control->resize(160, 40);
    control->grab();
    EXPECT_EQ(layouts, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RepaintLayoutTest,
    ::testing::Values(ControlCase{"button",
                                  [](const SkinData& data, int& layouts) {
                                      auto button = std::make_unique<SkinButton>();
                                      button->setSkinData(&data);
                                      button->setSkinElement(QStringLiteral("long"));
                                      button->setCaptionLayoutMaker(countingMaker(layouts));
                                      return std::unique_ptr<QAbstractButton>(std::move(button));
                                  }},
                      ControlCase{"check_box",
                                  [](const SkinData& data, int& layouts) {
                                      auto box = std::make_unique<SkinCheckRadio>();
                                      box->setSkinData(&data);
                                      box->setSkinElement(QStringLiteral("long"));
                                      box->setText(repeated(QStringLiteral("Box "), 4096));
                                      box->setCaptionLayoutMaker(countingMaker(layouts));
                                      return std::unique_ptr<QAbstractButton>(std::move(box));
                                  }}),
    [](const ::testing::TestParamInfo<ControlCase>& tested) {
        return std::string(tested.param.name);
    });

}  // namespace
}  // namespace window::test
