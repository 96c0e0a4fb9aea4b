/*
 * Runs each transfer job twice on separate fixtures. One run is alone. The other injects the
 * pop-up's status query and the keyboard's reply before every reply the job waits for. The test
 * then compares the reports sent, the device memory, every model slot, the bindings, the light
 * bytes and each store save. Each run starts from a filled model and lasts until no timer is left
 * running.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ReadBackFixture.h"
#include "core/CommandReport.h"
#include "core/TransferPhase.h"

using namespace stormcrest::core;

namespace {

// The pop-up program answers every status-changed notice with a status query of its own, and
// the keyboard's reply reaches this program's input watch too. A job under way must send and
// keep what it would without the pop-up.
struct Job {
    const char* name;
    // Receives the fixture's session and transfer and puts the job under way.
    std::function<void(EditSession&, Transfer&)> start;
};

// Lets gtest print a parameter by its job name.
void PrintTo(const Job& job, std::ostream* out) {
    *out << job.name;
}

class JobRun : public ReadBackFixture {
  public:
    explicit JobRun(bool besideThePopup) {
        // The fixture is built by hand rather than by gtest, so SetUp is called here. The plain
        // run leaves strays unset.
        SetUp();
        if (!besideThePopup) return;
        // Before every reply the job waits for, the pop-up's query and its reply.
        strays = [this](const Input&) {
            std::vector<Input> replies;
            // The emulated device answers a real status query, so each stray is a report the
            // keyboard itself would produce.
            const auto answer = keyboard.device.setFeature(CommandReport::statusQuery().bytes);
            for (const auto& report : answer.inputs) replies.push_back(keyboard.inputOf(report));
            return replies;
        };
    }
    // Left empty: the object serves only as a fixture held by the parameterized test.
    void TestBody() override {}

    void runToTheEnd(const Job& job) {
        fillModel();
        job.start(session, transfer);
        // A job that stayed Idle would make both runs trivially equal.
        ASSERT_NE(transfer.phase(), TransferPhase::Idle);
        ASSERT_TRUE(clock.runUntilIdle());
    }

    using ReadBackFixture::keyboard;
    using ReadBackFixture::model;
    using ReadBackFixture::store;
};

class TransferBesideThePopup : public ::testing::TestWithParam<Job> {};

}  // namespace

TEST_P(TransferBesideThePopup, SendsAndKeepsWhatItWouldAlone) {
    JobRun alone(false);
    JobRun beside(true);
    alone.runToTheEnd(GetParam());
    beside.runToTheEnd(GetParam());

    EXPECT_EQ(beside.keyboard.sent, alone.keyboard.sent);
    EXPECT_TRUE(beside.keyboard.device.memory() == alone.keyboard.device.memory());
    for (std::size_t p = 0; p < ProfileCount; ++p) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            EXPECT_EQ(beside.model.slot({p, s}), alone.model.slot({p, s}))
                << "profile " << p << " slot " << s;
        }
    }
    EXPECT_EQ(beside.model.bindings, alone.model.bindings);
    EXPECT_EQ(beside.model.lightBytes, alone.model.lightBytes);
    // Asserted rather than expected, because the loop below indexes both save lists.
    ASSERT_EQ(beside.store.saves.size(), alone.store.saves.size());
    for (std::size_t i = 0; i < alone.store.saves.size(); ++i) {
        EXPECT_EQ(beside.store.saves[i].bindings, alone.store.saves[i].bindings);
        EXPECT_EQ(beside.store.saves[i].lightBytes, alone.store.saves[i].lightBytes);
        EXPECT_EQ(beside.store.saves[i].why, alone.store.saves[i].why);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, TransferBesideThePopup,
    ::testing::Values(
        Job{"readBack", [](EditSession&, Transfer& transfer) { transfer.startReadBack(); }},
        Job{"upload",
            [](EditSession& session, Transfer& transfer) {
                session.selectProfile(2);
                session.profileFileLoaded();
                transfer.startUpload();
            }},
        Job{"reset",
            [](EditSession& session, Transfer& transfer) {
                session.selectProfile(4);
                transfer.resetProfile();
            }},
        Job{"lightRead", [](EditSession&, Transfer& transfer) { transfer.startLightRead(); }}),
    [](const auto& param) { return std::string(param.param.name); });
