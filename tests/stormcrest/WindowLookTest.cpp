// How the main window looks, checked on the window as it renders: at 1x, and once more on a
// screen of twice the scale (the same cases under QT_SCALE_FACTOR=2).
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MouseActions.h"
#include "ReadyWindowFixture.h"
#include "core/FunctionChoices.h"
#include "stormcrest/TForm6Loading.h"
#include "window/CaptionLayout.h"
#include "window/SkinData.h"

using namespace stormcrest;

namespace {

// Room a caption must leave free at each end of its control.
constexpr int Margin = 1;

qreal askedScale() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

QRect rectOf(const core::KeyRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

// The window as it shows now, one image pixel per screen pixel.
QImage rendered(QWidget& window) {
    return window.grab().toImage();
}

// How many screen pixels of the window's area differ between the two images.
int differingPixels(const QImage& one, const QImage& other, const QRect& area, qreal scale) {
    const QRect pixels =
        QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toRect();
    int differing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (one.pixel(x, y) != other.pixel(x, y)) ++differing;
    return differing;
}

}  // namespace

class WindowLook : public ReadyWindowFixture {};

TEST_F(WindowLook, ProgressDialogHoldsEveryPartInsideItsClientArea) {
    startReady();
    auto* loading = program->Form6Loading;
    loading->show(false);
    ASSERT_EQ(loading->devicePixelRatioF(), askedScale());
    std::vector<QWidget*> parts{loading->Image2, loading->PBar};
    parts.insert(parts.end(), loading->img.begin(), loading->img.end());
    for (const QWidget* part : parts) {
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_TRUE(loading->rect().contains(part->geometry()));
    }
    // The step counter lies below the segments' frame, not over it.
    EXPECT_GT(loading->PBar->geometry().top(), loading->Image2->geometry().bottom());
    loading->close();
}

TEST_F(WindowLook, WindowSystemMovesTheWindowWhereItOffersAMoveOfItsOwn) {
    startReady();
    struct Case {
        const char* what;
        bool offered;
        QPoint moved;
    };
    const Case cases[] = {{"offered", true, {0, 0}}, {"not offered", false, {10, -5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        window().windowDrag().setSystemMove([&] {
            ++asked;
            return c.offered;
        });
        const QPoint start = window().pos();
        mouse::press(&window(), Qt::LeftButton, {400, 150});
        mouse::move(&window(), {410, 145}, Qt::LeftButton);
        mouse::release(&window(), Qt::LeftButton, {410, 145});
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(window().pos(), start + c.moved);
    }
}

TEST_F(WindowLook, MarkerFramesTheKeyItPointsAtAndLeavesTheKeyInView) {
    core::KeyboardModel stored;
    // Profile 1's keys 11-14 on A, the space bar, Backspace and Esc.
    stored.bindings[0] = 46;
    stored.bindings[1] = 73;
    stored.bindings[2] = 30;
    stored.bindings[3] = 1;
    startReady(stored);
    struct Case {
        const char* what;
        QWidget* pointer;
        QRect key;
    };
    const Case cases[] = {
        {"A", standardKey(46), rectOf(core::KeyboardGeometry::key(46))},
        {"space bar", standardKey(73), rectOf(core::KeyboardGeometry::key(73))},
        {"Backspace", standardKey(30), rectOf(core::KeyboardGeometry::key(30))},
        {"Esc", standardKey(1), rectOf(core::KeyboardGeometry::key(1))},
        {"place of key 3", keyButton(3), rectOf(core::KeyboardGeometry::place(3))}};
    const qreal scale = window().devicePixelRatioF();
    ASSERT_EQ(scale, askedScale());
    mouse::move(window().Label11);
    ASSERT_FALSE(window().Imagekbmark->isVisible());
    const QImage unmarked = rendered(window());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse::move(c.pointer);
        ASSERT_TRUE(window().Imagekbmark->isVisible());
        const QImage marked = rendered(window());
        // The key looks as it does unmarked, legend and all, up to the rounded corners the frame
        // hugs; around it, in the gap to its neighbours, the frame shows.
        EXPECT_EQ(differingPixels(marked, unmarked, c.key.adjusted(1, 1, -1, -1), scale), 0);
        for (const QRect& beside : {QRect(c.key.left() - 1, c.key.center().y(), 1, 1),
                                    QRect(c.key.right() + 1, c.key.center().y(), 1, 1),
                                    QRect(c.key.center().x(), c.key.top() - 1, 1, 1),
                                    QRect(c.key.center().x(), c.key.bottom() + 1, 1, 1)})
            EXPECT_GT(differingPixels(marked, unmarked, beside, scale), 0);
        mouse::move(window().Label11);
    }
}

TEST_F(WindowLook, HelpPageNamesTheButtonsAsTheWindowCaptionsThem) {
    startReady();
    QFile page(QString::fromUtf8(HELP_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(page.readAll());
    const auto& profiles = window().bsSkinButtonProfile;
    const QString profileRow =
        QStringLiteral("Profile buttons <strong>%1</strong> … <strong>%2</strong>")
            .arg(profiles.front()->shownCaption(), profiles.back()->shownCaption());
    EXPECT_TRUE(help.contains(profileRow)) << profileRow.toStdString();
    for (const auto* button :
         {window().bsSkinButtonSave, window().bsSkinButtonLoad, window().bsSkinButtonSetData,
          window().bsSkinButtonReset, window().bsSkinButtonRegist, window().bsSkinButtonInfo,
          window().LightOptionBtn}) {
        const QString named = "<strong>" + button->shownCaption() + "</strong>";
        EXPECT_TRUE(help.contains(named)) << named.toStdString();
    }
}

namespace {

struct LanguageCase {
    const char* name;
    const char* file;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

// Every caption of the window, in each shipped language, with every text a key panel shows.
class CaptionsFit : public ReadyWindowFixture, public testing::WithParamInterface<LanguageCase> {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(GetParam().file, temp / "app" / "UILANG.lng",
                                   std::filesystem::copy_options::overwrite_existing);
        startReady();
        ASSERT_EQ(window().devicePixelRatioF(), askedScale());
    }

    // The caption at the button's font fits its element's caption area less the margin: on one
    // line, or broken where the skin breaks captions, never in a smaller type.
    static void expectFits(const window::SkinButton& button) {
        const window::SkinElement& element =
            button.skinData()->elementOrNeutral(button.skinElement());
        QFont font = button.font();
        if (element.captionBold()) font.setBold(true);
        const QRect area =
            button.rect().marginsRemoved(element.captionMargins()).adjusted(Margin, 0, -Margin, 0);
        const window::CaptionLayout layout(font, button.shownCaption(), area, Qt::AlignCenter);
        EXPECT_TRUE(layout.fits());
        EXPECT_EQ(QFontInfo(layout.font()).pixelSize(), QFontInfo(font).pixelSize())
            << "drawn smaller than the button's font";
    }

    static void expectFits(const QLabel& label) {
        const QFontMetricsF metrics(label.font());
        const QRect content = label.contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(label.text()), content.width() - 2 * Margin);
        EXPECT_LE(metrics.height(), content.height());
        EXPECT_TRUE(label.parentWidget()->rect().contains(label.geometry()));
    }

    void expectEveryCaptionFits() {
        for (const auto* button : window().findChildren<window::SkinButton*>()) {
            if (!button->isVisible() || button->shownCaption().isEmpty()) continue;
            SCOPED_TRACE(button->objectName().toStdString() + " \"" +
                         button->shownCaption().toStdString() + "\"");
            expectFits(*button);
        }
        for (const auto* panel : window().findChildren<window::SkinPanel*>()) {
            for (const auto* label : panel->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                SCOPED_TRACE(label->objectName().toStdString() + " \"" +
                             label->text().toStdString() + "\"");
                expectFits(*label);
            }
        }
    }
};

TEST_P(CaptionsFit, EveryCaptionFitsItsControlWithRoomToSpare) {
    // Two rounds over the fourteen panels show every function's text.
    for (int first : {1, 1 + TZnForm3::KeyButtons}) {
        for (std::size_t slot = 0; slot < TZnForm3::KeyButtons; ++slot) {
            model().slot({0, slot}).functionCode =
                (first - 1 + static_cast<int>(slot)) % core::FunctionChoices::Default + 1;
        }
        window().RefreshView();
        expectEveryCaptionFits();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionsFit,
                         testing::Values(LanguageCase{"english", ENGLISH_LANGUAGE_FILE},
                                         LanguageCase{"japanese", JAPANESE_LANGUAGE_FILE}),
                         [](const testing::TestParamInfo<LanguageCase>& param) {
                             return param.param.name;
                         });
