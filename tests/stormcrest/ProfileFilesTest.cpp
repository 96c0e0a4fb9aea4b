#include "ProgramFixture.h"
#include "core/ConfigurationFile.h"
#include "stormcrest/TForm5Warning2.h"

using namespace stormcrest;

class ProfileFiles : public ProgramFixture {
  protected:
    ProfileFiles() {
        start();
        // Without a keyboard the absence clears the keys first.
        EXPECT_TRUE(settle([&] { return program->Form5Warning2->isVisible(); }));
        auto& model = program->state().model;
        auto& session = program->state().session;
        model.slot({0, 3}).functionCode = 4;
        model.slot({0, 3}).name.assign(u"Paste it");
        model.bindings[1] = 30;
        session.forgetProfile();
    }
    std::filesystem::path exported() const { return temp / "first.ZN3"; }
};

TEST_F(ProfileFiles, CancelledExportWritesNothing) {
    answerFileDialog(window().TntSaveDialog1(), {});
    window().bsSkinButtonSaveClick();
    EXPECT_FALSE(std::filesystem::exists(exported()));
    // No profile chosen yet: the first one becomes current.
    EXPECT_EQ(program->state().session.currentProfile(), 0);
}

TEST_F(ProfileFiles, ExportWithoutChosenProfileWritesTheFirst) {
    answerFileDialog(window().TntSaveDialog1(), exported());
    window().bsSkinButtonSaveClick();
    ASSERT_TRUE(std::filesystem::exists(exported()));
    EXPECT_EQ(std::filesystem::file_size(exported()), 23620U);
    core::KeyboardModel imported;
    ASSERT_EQ(suite::ConfigurationFiles::importProfile(imported, 4, exported()),
              suite::ConfigurationFiles::Outcome::Done);
    EXPECT_EQ(imported.slot({4, 3}).functionCode, 4);
    EXPECT_EQ(imported.slot({4, 3}).name.view(), u"Paste it");
    EXPECT_EQ(imported.bindings[17], 30);
}

TEST_F(ProfileFiles, ImportFillsTheCurrentProfileAndMarksItModified) {
    answerFileDialog(window().TntSaveDialog1(), exported());
    window().bsSkinButtonSaveClick();
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(3);
    session.changesDealtWith();

    answerFileDialog(window().TntOpenDialog1(), exported());
    window().bsSkinButtonLoadClick();

    EXPECT_TRUE(session.modified());
    EXPECT_EQ(model.slot({3, 3}).functionCode, 4);
    EXPECT_EQ(model.bindings[13], 30);
    EXPECT_EQ(window().TntLabel[3]->text(), "PASTE");
}

TEST_F(ProfileFiles, CancelledImportReadsNothingButRefreshes) {
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(2);
    model.slot({2, 1}).functionCode = 13;
    answerFileDialog(window().TntOpenDialog1(), {});
    window().bsSkinButtonLoadClick();
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(model.slot({2, 3}).functionCode, 0);
    EXPECT_EQ(window().TntLabel[1]->text(), "UP");
}

TEST_F(ProfileFiles, FileWithWrongHeaderIsNotReadAndLeavesModifiedAsItWas) {
    const auto bad = temp / "bad.ZN3";
    testsupport::TempFolder::writeBytes(bad, std::string(23620, 'x'));
    auto& model = program->state().model;
    auto& session = program->state().session;
    session.selectProfile(0);
    session.changesDealtWith();
    answerFileDialog(window().TntOpenDialog1(), bad);
    window().bsSkinButtonLoadClick();
    EXPECT_FALSE(session.modified());
    EXPECT_EQ(model.slot({0, 3}).functionCode, 4);
}
