// The store file and the launch-path file as the program keeps them in step with the keyboard:
// without a store file it reads the keyboard back, a store file it cannot read is kept aside,
// and an upload that could not keep either file in step does not start.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ReadyWindowFixture.h"
#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/FunctionChoices.h"
#include "core/MemoryMap.h"
#include "core/TransferPhase.h"
#include "stormcrest/FileNotice.h"
#include "suite/StoreHistory.h"

using namespace stormcrest;
using core::TransferPhase;
namespace map = core::MemoryMap;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes KeyboardLight{255, 0, 0, 1, 3};  // every profile's as the keyboard comes
constexpr int CopyChoice = 3;

std::string bytesOf(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The message shown, or the empty text.
QString shownMessage(const StormcrestProgram& program) {
    const QMessageBox* box = program.fileNotice().shown();
    return box != nullptr ? box->text() : QString();
}

// The English text of a message up to where its file's path goes.
QString messageStart(FileNotice::Message message) {
    const QString text = window::TextLookup::builtIn(message);
    return text.left(text.indexOf(QStringLiteral("%1")));
}

Bytes storeBytesOf(const core::KeyboardModel& model) {
    return core::ConfigurationFile::serialize(core::ConfigurationMapper::storeImage(model));
}

}  // namespace

class StoreFiles : public ReadyWindowFixture {
  protected:
    Bytes keyboardLight(std::size_t profile) const {
        const auto& memory = keyboard.device().memory();
        const auto at = memory.begin() + map::lightingAddress(profile);
        return {at, at + 5};
    }
    // Names in the program's folder that hold a store set aside.
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(storeFile().parent_path())) {
            if (entry.path().filename().string().starts_with("KFile.ZN3.damaged-"))
                found.push_back(entry.path());
        }
        return found;
    }
    bool readsBack() {
        return settle([&] { return transfer().phase() == TransferPhase::ReadingKeys; }, 10000);
    }
};

// Without a store file the model would hold a blank configuration the keyboard does not have,
// and the first upload would write it over the keyboard's lighting.
TEST_F(StoreFiles, WithoutStoreFileTheKeyboardIsReadBackAndAnUploadKeepsItsLight) {
    ASSERT_FALSE(std::filesystem::exists(storeFile()));
    setApFlag(0);
    start(&keyboard);
    ASSERT_TRUE(readsBack());
    ASSERT_TRUE(settleReady(20000));
    EXPECT_TRUE(window().isEnabled());
    EXPECT_TRUE(shownMessage(*program).isEmpty()) << "no file is no fault";
    EXPECT_EQ(model().config.profiles[0].light, (core::TLightSettings{255, 0, 0, 1, 3, {}}));
    EXPECT_EQ(testsupport::TempFolder::readBytes(storeFile()), bytesOf(storeBytesOf(model())));
    const std::string readBack = testsupport::TempFolder::readBytes(storeFile());

    session().chooseFunction({0, 2}, CopyChoice);
    window().bsSkinButtonSetData->click();
    ASSERT_TRUE(settleReady());

    const auto& memory = keyboard.device().memory();
    EXPECT_EQ(memory[map::keyRecordAddress(0, 2)], model().slot({0, 2}).keyRecord.bytes[0]);
    EXPECT_NE(model().slot({0, 2}).keyRecord.bytes[0], 0);
    EXPECT_EQ(keyboardLight(0), KeyboardLight);
    // The upload's save kept the store the read-back made, as replaced by an upload.
    const auto kept = suite::StoreHistory::list().entries;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].replacedBy, core::StoreChange::Upload);
    EXPECT_EQ(bytesOf(suite::StoreHistory::read(kept[0]).value_or(Bytes{})), readBack);
}

namespace {

struct DamagedStore {
    const char* what;
    void (*damage)(Bytes& bytes);
};

void PrintTo(const DamagedStore& c, std::ostream* out) {
    *out << c.what;
}

class UnreadableStore : public StoreFiles, public ::testing::WithParamInterface<DamagedStore> {};

}  // namespace

// A store that cannot be read is never replaced by an empty configuration: it is kept aside as
// it was, and the store written after the read-back is a whole one with the keyboard's.
TEST_P(UnreadableStore, IsKeptAsideAndTheKeyboardReadBack) {
    core::KeyboardModel users;
    for (std::size_t s = 0; s < 13; ++s) users.assignFunction({0, s}, 2 + static_cast<int>(s));
    ASSERT_EQ(suite::ConfigurationFiles::saveStore(users, stormcrest::core::StoreChange::ReadBack),
              suite::ConfigurationFiles::Outcome::Done);
    Bytes damaged = storeBytesOf(users);
    GetParam().damage(damaged);
    testsupport::TempFolder::writeBytes(storeFile(), bytesOf(damaged));
    setApFlag(0);

    start(&keyboard);
    ASSERT_TRUE(settle([&] { return !shownMessage(*program).isEmpty(); }));
    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(shownMessage(*program), window::TextLookup::builtIn(FileNotice::StoreKeptAside)
                                          .arg(QString::fromStdString(aside[0].string())));
    EXPECT_EQ(testsupport::TempFolder::readBytes(aside[0]), bytesOf(damaged));
    ASSERT_TRUE(readsBack());
    ASSERT_TRUE(settleReady(20000));
    EXPECT_EQ(testsupport::TempFolder::readBytes(storeFile()), bytesOf(storeBytesOf(model())));
    EXPECT_EQ(model().config.profiles[4].light, (core::TLightSettings{255, 0, 0, 1, 3, {}}));

    // LOAD opens the file dialog after its lighting read; cancelled, the store stays whole.
    answerFileDialog(window().TntOpenDialog1(), {});
    window().bsSkinButtonLoadClick();
    ASSERT_TRUE(settleReady());
    EXPECT_EQ(testsupport::TempFolder::readBytes(storeFile()), bytesOf(storeBytesOf(model())));
    EXPECT_EQ(testsupport::TempFolder::readBytes(aside[0]), bytesOf(damaged));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, UnreadableStore,
    ::testing::Values(
        DamagedStore{"cut short", [](Bytes& bytes) { bytes.resize(100000); }},
        DamagedStore{"too long", [](Bytes& bytes) { bytes.resize(bytes.size() + 1000, 0x5A); }},
        DamagedStore{"damaged header", [](Bytes& bytes) { std::fill_n(bytes.begin(), 8, 0); }}));

namespace {

class UnwritableFile;

// A file an upload or SAVE cannot write as it should, and the action that meets it.
struct UnwritableCase {
    const char* what;
    // Puts the fault in place after an edit; returns the file whose bytes must stay as they are
    // (a link's target, or the file itself).
    std::filesystem::path (*prepare)(UnwritableFile& fixture);
    bool save;  // SAVE onto the prepared file, else UPLOAD
    FileNotice::Message message;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.what;
}

class UnwritableFile : public StoreFiles, public ::testing::WithParamInterface<UnwritableCase> {
  public:
    using StoreFiles::session;
    using StoreFiles::storeFile;

    std::filesystem::path linkAt(const std::filesystem::path& file) {
        const auto target = temp / "elsewhere";
        testsupport::TempFolder::writeBytes(target, "what the link leads to\n");
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        return target;
    }
    std::filesystem::path launchPathFile() const {
        return storeFile().parent_path() / "LaunchPath.ini";
    }
    std::filesystem::path profileFile() const { return temp / "mine.ZN3"; }
    // Confirms the save dialog's question whether to replace a file that is there.
    void confirmReplacing() {
        auto* poll = new QTimer(&window());
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (question == nullptr) return;
            question->button(QMessageBox::Yes)->click();
            poll->deleteLater();
        });
        poll->start(10);
    }
};

}  // namespace

// Told, and nothing lost: the keyboard gets nothing, the model and Modified stay, and the file a
// link leads to is untouched.
TEST_P(UnwritableFile, IsToldAndLosesNothing) {
    const UnwritableCase& c = GetParam();
    core::KeyboardModel stored;
    stored.assignFunction({0, 0}, core::FunctionChoices::Launch);
    stored.slot({0, 0}).launchPath.assign(u"/usr/games/racer");
    startReady(stored);
    ASSERT_TRUE(std::filesystem::exists(launchPathFile()));
    session().chooseFunction({0, 2}, CopyChoice);
    const std::filesystem::path kept = c.prepare(*this);
    const std::string keptBytes = testsupport::TempFolder::readBytes(kept);
    const bool keptExists = std::filesystem::exists(kept);
    const core::KeyboardModel before = model();
    const auto reportsBefore = keyboard.featureReports().size();

    if (c.save) {
        confirmReplacing();
        answerFileDialog(window().TntSaveDialog1(), profileFile());
        window().bsSkinButtonSaveClick();
    } else {
        window().bsSkinButtonSetData->click();
    }
    ASSERT_TRUE(settleReady());

    EXPECT_TRUE(shownMessage(*program).startsWith(messageStart(c.message)))
        << shownMessage(*program).toStdString();
    EXPECT_EQ(std::filesystem::exists(kept), keptExists);
    EXPECT_EQ(testsupport::TempFolder::readBytes(kept), keptBytes);
    EXPECT_EQ(keyboard.featureReports().size(), reportsBefore);
    EXPECT_TRUE(session().modified());
    EXPECT_TRUE(model().config == before.config && model().bindings == before.bindings);
    EXPECT_TRUE(window().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnwritableFile,
    ::testing::Values(UnwritableCase{"launch-path file a link",
                                     [](UnwritableFile& f) { return f.linkAt(f.launchPathFile()); },
                                     false, FileNotice::LaunchPathsNotWritten},
                      UnwritableCase{"a launch path with a stray byte",
                                     [](UnwritableFile& f) {
                                         f.session().chooseFunction({0, 5},
                                                                    core::FunctionChoices::Launch,
                                                                    u"/opt/game\xDC80");
                                         return f.launchPathFile();
                                     },
                                     false, FileNotice::LaunchPathsNotWritten},
                      UnwritableCase{"SAVE onto a link",
                                     [](UnwritableFile& f) { return f.linkAt(f.profileFile()); },
                                     true, FileNotice::ProfileNotSaved},
                      UnwritableCase{"store file a link",
                                     [](UnwritableFile& f) { return f.linkAt(f.storeFile()); },
                                     false, FileNotice::StoreNotWritable}));
