#include <QTimer>

#include "ProgramFixture.h"
#include "stormcrest/TForm3Warning1.h"
#include "stormcrest/TForm6Loading.h"
#include "suite/LaunchPathFile.h"

using namespace stormcrest;

namespace {

struct PanelCase {
    std::int32_t code;
    QString caption;
    QString hint;
};

// One slot per function code that a panel can show, the last ones beyond the menu's codes.
const PanelCase Panels[TZnForm3::KeyButtons] = {
    {0, "", ""},
    {1, "MACRO", "MACRO"},
    {2, "CUT", "CUT"},
    {4, "PASTE", "PASTE"},
    {6, "ALL", "ALL"},
    {9, "PRINT", "PRINT"},
    {10, "SAVE", "SAVE"},
    // Its program, from the launch-path file, beside the text; the whole path as hint.
    {11, "LAUNCH xterm", "/usr/bin/xterm"},
    {12, "LOCK", "LOCK"},
    {13, "UP", "UP"},
    {16, "RIGHT", "RIGHT"},
    {17, "", ""},
    // A code no menu item gives keeps the caption the label had and shows its string as hint.
    {40, "kept", "RESET"},
    {52, "kept", "DEFAULT"}};

}  // namespace

using View = ProgramFixture;

TEST_F(View, PanelsShowEachFunctionCodesTextAndLaunchSlotsTakeTheirPath) {
    start();
    ASSERT_TRUE(settle([&] { return !window().isEnabled(); }));
    suite::LaunchPathFile(documents() / "ZentorVyrel" / "LaunchPath.ini")
        .write(2, 7, u"/usr/bin/xterm");
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(2);
    for (std::size_t s = 0; s < TZnForm3::KeyButtons; ++s) {
        model.slot({2, s}).functionCode = Panels[s].code;
        window().TntLabel[s]->setText("kept");
    }

    window().RefreshView();

    for (std::size_t s = 0; s < TZnForm3::KeyButtons; ++s) {
        EXPECT_EQ(window().TntLabel[s]->text(), Panels[s].caption) << "slot " << s;
        EXPECT_EQ(window().bsSkinPanel[s]->toolTip(), Panels[s].hint) << "slot " << s;
    }
    EXPECT_EQ(model.slot({2, 7}).launchPath.view(), u"/usr/bin/xterm");
}

TEST_F(View, DialogsSitBelowTheThirdProfileButton) {
    start();
    window().move(100, 50);
    auto* loading = program->Form6Loading;
    loading->show(false);
    const QPoint first = loading->pos();
    loading->close();
    loading->show(false);
    EXPECT_EQ(loading->pos(), first);
    EXPECT_EQ(first, QPoint(100 + 155, 50 + 76 + 160));
    loading->close();
}

TEST_F(View, WarningGoesBackToTheResetQuestionAfterAOneOffQuestion) {
    start();
    auto* warning = program->Form3Warning1;
    const QString resetQuestion = warning->TntLabel1->text();
    ASSERT_FALSE(resetQuestion.isEmpty());
    warning->TntLabel1->setText("Save first?");
    QTimer::singleShot(0, warning, [warning] { warning->bsSkinButtonNO->click(); });
    warning->exec();
    EXPECT_FALSE(warning->Confirmed);
    EXPECT_EQ(warning->TntLabel1->text(), resetQuestion);
}
