#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <string>

#include "EventLoopWait.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/qt/XdgOpener.h"

namespace {

namespace fs = std::filesystem;

struct OpenerCase {
    const char* name;
    // The opener's script; none: there is no opener on PATH.
    const char* script;
    bool opened;
};

void PrintTo(const OpenerCase& c, std::ostream* out) {
    *out << c.name;
}

// PATH holds only a folder with a stand-in for the desktop's opener, which notes its argument.
class XdgOpenerTest : public testing::TestWithParam<OpenerCase> {
  protected:
    XdgOpenerTest() {
        fs::create_directory(temp / "bin");
        environment.set("PATH", (temp / "bin").string());
    }

    void installOpener(const std::string& script) const {
        const fs::path opener = temp / "bin" / "xdg-open";
        testsupport::TempFolder::writeBytes(
            opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.target\"\n" + script);
        fs::permissions(opener, fs::perms::owner_all);
    }
    std::string handedOver() const {
        return testsupport::TempFolder::readBytes(temp / "bin" / "xdg-open.target");
    }
    bool openersFinished(const platform::XdgOpener& opener) const {
        for (const QProcess* process : opener.findChildren<QProcess*>())
            if (process->state() != QProcess::NotRunning) return false;
        return fs::exists(temp / "bin" / "xdg-open.target");
    }

    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
};

}  // namespace

TEST_P(XdgOpenerTest, FailureIsToldOnlyWhenTheTargetWasNotOpened) {
    const OpenerCase& c = GetParam();
    if (c.script != nullptr) installOpener(c.script);
    platform::XdgOpener opener;
    int failures = 0;

    opener.open("/home/user/help page.html", [&] { ++failures; });

    if (c.opened) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return openersFinished(opener); }));
        EXPECT_EQ(handedOver(), "/home/user/help page.html");
    } else {
        ASSERT_TRUE(testsupport::waitUntil([&] { return failures > 0; }));
    }
    EXPECT_EQ(failures, c.opened ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Openers, XdgOpenerTest,
                         testing::Values(OpenerCase{"opened", "exit 0\n", true},
                                         // xdg-open's status when no program takes the target.
                                         OpenerCase{"noProgramForIt", "exit 3\n", false},
                                         OpenerCase{"targetMissing", "exit 2\n", false},
                                         OpenerCase{"killed", "kill -9 $$\n", false},
                                         OpenerCase{"noOpener", nullptr, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// A target the opener would read as an option never reaches it.
TEST(XdgOpenerOptions, ATargetLikeAnOptionFailsWithoutTheOpener) {
    testsupport::TempFolder temp;
    testsupport::ScopedEnvironment environment;
    environment.set("PATH", temp.path().string());
    const fs::path opener = temp / "xdg-open";
    testsupport::TempFolder::writeBytes(opener, "#!/bin/sh\ntouch \"$0.ran\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    for (const std::string target : {"-n", "--help", "--version", ""}) {
        SCOPED_TRACE(target);
        platform::XdgOpener xdg;
        int failures = 0;
        xdg.open(target, [&] { ++failures; });
        EXPECT_EQ(failures, 1);
        EXPECT_TRUE(xdg.findChildren<QProcess*>().isEmpty());
    }
    EXPECT_FALSE(fs::exists(temp / "xdg-open.ran"));
}
