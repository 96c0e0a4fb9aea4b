#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "TransferFixture.h"

using namespace stormcrest::core;
namespace map = stormcrest::core::MemoryMap;
using Sent = EmulatedKeyboard::Sent;
using std::chrono::milliseconds;

namespace {

// One kind of report a job sends at the keyboard's pace.
struct PaceCase {
    const char* what;
    std::function<void(Transfer&)> start;
    std::function<bool(const Sent&)> paced;
    milliseconds interval;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.what;
}

bool isRead(const Sent& sent) {
    return sent.report.command() == CommandReport::ReadCommand;
}
bool isWrite(const Sent& sent) {
    return sent.report.command() == CommandReport::WriteCommand;
}
bool inKeyArea(const Sent& sent) {
    return sent.report.address() <= map::KeyAreaEnd;
}
bool inBindings(const Sent& sent) {
    return sent.report.address() >= map::BindingsStart &&
           sent.report.address() < map::BindingsStart + map::BindingCount;
}
bool inLighting(const Sent& sent) {
    return sent.report.address() >= map::LightingStart &&
           sent.report.address() < map::LightingStart + map::LightingSize;
}

// A paced report: when it went out, when the transfer was last told the time before that, and
// the tick it asked for once the report was out.
struct PacedReport {
    milliseconds sentAt;
    milliseconds before;
    std::optional<milliseconds> nextTick;
};

class TransferPaceTest : public TransferFixture, public ::testing::WithParamInterface<PaceCase> {
  protected:
    static constexpr milliseconds Start{1000};

    // Runs the job to its end on the virtual clock, one tick at a time.
    std::vector<PacedReport> runJob() {
        const PaceCase& c = GetParam();
        transfer.advance(Start);
        c.start(transfer);
        std::vector<PacedReport> paced;
        milliseconds previous = Start;
        std::size_t sentSoFar = 0;
        for (int ticks = 0; ticks < 5000 && clock.step(); ++ticks) {
            const std::size_t sentBefore = sentSoFar;
            sentSoFar = keyboard.sent.size();
            for (std::size_t i = sentBefore; i < sentSoFar; ++i) {
                if (c.paced(keyboard.sent[i])) {
                    paced.push_back({clock.now(), previous, transfer.nextTick()});
                }
            }
            previous = clock.now();
        }
        EXPECT_FALSE(transfer.nextTick()) << "the job did not end";
        return paced;
    }
};

}  // namespace

TEST_P(TransferPaceTest, EachReportGoesOutOneIntervalAfterThePreviousTick) {
    const milliseconds interval = GetParam().interval;
    const std::vector<PacedReport> paced = runJob();
    ASSERT_GT(paced.size(), 2U);

    std::vector<milliseconds> gaps;
    for (std::size_t i = 1; i < paced.size(); ++i) {
        gaps.push_back(paced[i].sentAt - paced[i - 1].sentAt);
    }
    EXPECT_EQ(gaps, std::vector<milliseconds>(paced.size() - 1, interval));

    // Nothing else is ticked in between: each report goes out on the tick asked for after the
    // one before it, and asks for the next one interval later.
    struct Step {
        const char* which;
        std::size_t index;
    };
    for (const Step& step :
         {Step{"first", 0}, Step{"middle", paced.size() / 2}, Step{"last", paced.size() - 1}}) {
        SCOPED_TRACE(step.which);
        const PacedReport& report = paced[step.index];
        EXPECT_EQ(report.sentAt - report.before, interval);
        EXPECT_EQ(report.nextTick, report.sentAt + interval);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachPacedArea, TransferPaceTest,
    ::testing::Values(
        PaceCase{"UploadKeyArea", [](Transfer& job) { job.startUpload(); },
                 [](const Sent& s) { return isWrite(s) && inKeyArea(s); }, milliseconds(60)},
        PaceCase{"ReadBackKeyArea", [](Transfer& job) { job.startReadBack(); },
                 [](const Sent& s) { return isRead(s) && inKeyArea(s); }, milliseconds(80)},
        PaceCase{"ReadBackBindings", [](Transfer& job) { job.startReadBack(); },
                 [](const Sent& s) { return isRead(s) && inBindings(s); }, milliseconds(80)},
        PaceCase{"ReadBackLighting", [](Transfer& job) { job.startReadBack(); },
                 [](const Sent& s) { return isRead(s) && inLighting(s); }, milliseconds(80)}),
    [](const auto& tested) { return std::string(tested.param.what); });
