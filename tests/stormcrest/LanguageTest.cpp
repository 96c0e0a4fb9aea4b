#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "ProgramFixture.h"
#include "RecordingDesktopOpener.h"
#include "WatchedPipe.h"
#include "core/FontChoice.h"
#include "stormcrest/TForm5Warning2.h"
#include "suite/LanguageFile.h"
#include "window/FontFaces.h"

using namespace stormcrest;

namespace {

struct FontCase {
    const char* name;
    const char* languageKey;  // nullptr: no key 0
    QString family;
    int pointSize;
};

// The installed machine without the program: the rule from the language file's key 0 to the
// interface font, as the main window takes it.
class LanguageFonts : public ProgramFixture, public testing::WithParamInterface<FontCase> {
  protected:
    static QFont interfaceFont() {
        suite::LanguageFile language;
        language.find();
        return window::FontFaces::toQFont(core::FontChoice::forLanguage(language.languageId()));
    }
};

void writeLanguageFile(const std::filesystem::path& file, const std::string& lines) {
    testsupport::TempFolder::writeBytes(file, "[LNG]\n" + lines);
}

void writeKeyZero(const std::filesystem::path& file, const char* languageKey) {
    writeLanguageFile(
        file, (languageKey ? std::string("0=") + languageKey + "\n" : std::string()) + "1=MACRO\n");
}

}  // namespace

TEST_P(LanguageFonts, KeyZeroChoosesTheInterfaceFont) {
    const FontCase& c = GetParam();
    writeKeyZero(temp / "app" / "UILANG.lng", c.languageKey);
    const QFont font = interfaceFont();
    EXPECT_EQ(font.family(), c.family);
    EXPECT_EQ(font.pointSize(), c.pointSize);
}

INSTANTIATE_TEST_SUITE_P(
    LanguageIds, LanguageFonts,
    testing::Values(FontCase{"japanese", "1041", "MS PGothic", 9},
                    FontCase{"missingKey", nullptr, "Arial", 8},
                    FontCase{"hongKongBig5", "4100", QString::fromUtf8("\u65B0\u7D30\u660E\u9AD4"),
                             10},
                    FontCase{"korean", "1042", "Dotum", 9}, FontCase{"turkish", "1055", "Arial", 8},
                    FontCase{"notANumber", "abc", "Arial", 8}),
    [](const testing::TestParamInfo<FontCase>& param) { return param.param.name; });

// The whole program for one language: its font reaches the tooltips, the window, the key labels
// and the dialogs.
TEST_F(ProgramFixture, KeyZeroChoosesTheInterfaceAndTooltipFont) {
    writeKeyZero(temp / "app" / "UILANG.lng", "1041");
    start();
    EXPECT_EQ(program->state().interfaceFont.family(), "MS PGothic");
    EXPECT_EQ(program->state().interfaceFont.pointSize(), 9);
    EXPECT_EQ(QToolTip::font().family(), "MS PGothic");
    // The window and the first ten key labels take the font; the dialogs copy it.
    EXPECT_EQ(window().font().family(), "MS PGothic");
    EXPECT_EQ(window().TntLabel[9]->font().family(), "MS PGothic");
    EXPECT_EQ(program->Form5Warning2->TntLabel1->font().family(), "MS PGothic");
}

TEST_F(ProgramFixture, EmptyValueKeepsTheBuiltInMenuItemAndEmptiesThePanel) {
    writeLanguageFile(temp / "app" / "UILANG.lng", "0=1033\n2=\n3=Kopieren\n40=Zuruecksetzen\n");
    start();
    ASSERT_TRUE(settle([&] { return !window().isEnabled(); }));
    EXPECT_EQ(window().pmenu[1]->text(), "CUT");
    EXPECT_EQ(window().pmenu[2]->text(), "Kopieren");
    EXPECT_EQ(window().bsSkinButtonReset->toolTip(), "Zuruecksetzen");
    // Hints are replaced whether or not the file has them.
    EXPECT_TRUE(window().bsSkinButtonSave->toolTip().isEmpty());
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(0);
    model.slot({0, 0}).functionCode = 2;
    model.slot({0, 1}).functionCode = 3;
    window().RefreshView();
    EXPECT_TRUE(window().TntLabel[0]->text().isEmpty());
    EXPECT_EQ(window().TntLabel[1]->text(), "Kopieren");
}

namespace {

// What a tooltip shows: Qt takes a text for markup when it might be.
QString shownToolTip(const QString& toolTip) {
    if (!Qt::mightBeRichText(toolTip)) return toolTip;
    return QTextDocumentFragment::fromHtml(toolTip).toPlainText();
}

}  // namespace

// Every string of the language file names a pipe as a picture: shown as written, it is never
// opened. Markup would load it, and the program would hang reading the pipe.
TEST_F(ProgramFixture, LanguageTextsAreShownAsWrittenNeverAsMarkup) {
    testsupport::WatchedPipe pipe(temp / "pipe");
    ASSERT_TRUE(pipe.made());
    const std::string markup = "<img src=\"" + pipe.path().string() + "\">";
    std::string lines = "0=1033\n";
    for (int identifier = 1; identifier <= 57; ++identifier)
        lines += std::to_string(identifier) + "=" + markup + "\n";
    for (int identifier = 201; identifier <= 206; ++identifier)
        lines += std::to_string(identifier) + "=" + markup + "\n";
    writeLanguageFile(temp / "app" / "UILANG.lng", lines);
    start();
    platform::test::RecordingDesktopOpener opener;
    opener.succeeds = false;
    window().setDesktopOpener(opener);
    window().bsSkinButtonRegistClick();
    auto& session = program->state().session;
    session.selectProfile(0);
    program->state().model.slot({0, 0}).functionCode = 2;
    window().RefreshView();

    const QString literal = QString::fromStdString(markup);
    EXPECT_EQ(shownToolTip(window().bsSkinButtonReset->toolTip()), literal);
    EXPECT_EQ(shownToolTip(window().bsSkinPanel[0]->toolTip()), literal);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->adjustSize();
            label->grab();
        }
        if (auto* box = qobject_cast<QMessageBox*>(widget)) box->grab();
        if (!widget->toolTip().isEmpty()) {
            QToolTip::showText(QPoint(0, 0), widget->toolTip(), widget);
            QToolTip::hideText();
        }
    }
    const auto* failure = window().findChild<QMessageBox*>("OpenFailureMessage");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->text().startsWith(literal));
    EXPECT_FALSE(pipe.opened());
}
