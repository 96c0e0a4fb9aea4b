// The cost of the device calls: a feature report through Hidlink beside the 1 ms pause that
// follows it, its parts, and an enumeration of fifty interfaces.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>
#include <thread>

#include "FakeHidrawTree.h"
#include "PrivateEmulatorFolder.h"
#include "RunningEmulator.h"
#include "core/CommandReport.h"
#include "core/HidCollection.h"
#include "core/MemoryMap.h"
#include "core/Messages.h"
#include "device/EmulatorBus.h"
#include "device/EmulatorRuntime.h"
#include "device/HidrawBus.h"
#include "device/KeyboardReportDescriptor.h"
#include "hidlink/DeviceTable.h"
#include "hidlink/Hidlink.h"

namespace {

namespace core = stormcrest::core;

// The first write of a profile-2 upload.
const auto WriteReport =
    core::CommandReport::write(core::MemoryMap::profileAddress(1), {1, 2, 3, 4, 5}).bytes;

// The emulated keyboard's device node, derived from its socket path.
std::string keyboardNode() {
    return device::EmulatorBus::nodePathOf(device::EmulatorRuntime::socketPath("keyboard"));
}

// The baseline: the 1 ms pause that follows each feature report, which costs at least 1 ms plus
// the wake-up.
void BM_OneMillisecondPause(benchmark::State& state) {
    for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
BENCHMARK(BM_OneMillisecondPause)->Unit(benchmark::kMicrosecond);

// The driver is set up once, outside the timed loop, for the write collection; each iteration then
// sends the same write report through Hidlink.
void BM_SetKbdFeatures(benchmark::State& state) {
    QObject client;
    const core::HidCollection& write = core::WriteCollection;
    InitDriver(&client, messages::HidlinkClientMessage, 0, 0, write.usagePage, write.usage);
    for (auto _ : state) SetKbdFeatures(write.usagePage, write.usage, WriteReport.data());
}
BENCHMARK(BM_SetKbdFeatures)->Unit(benchmark::kMicrosecond);

// A fresh port is opened in every iteration and destroyed at the end of it, so each timing
// includes opening and closing.
void BM_OpenSendClose(benchmark::State& state) {
    device::EmulatorBus bus;
    const std::string node = keyboardNode();
    for (auto _ : state) {
        auto port = bus.open(node);
        // DoNotOptimize keeps the send's result in use, so the call is not dropped.
        benchmark::DoNotOptimize(port->sendFeatureReport(WriteReport));
    }
}
BENCHMARK(BM_OpenSendClose)->Unit(benchmark::kMicrosecond);

// The same send on one port opened before the loop; the gap to BM_OpenSendClose is the cost of
// opening and closing.
void BM_SendOnOpenPort(benchmark::State& state) {
    device::EmulatorBus bus;
    auto port = bus.open(keyboardNode());
    for (auto _ : state) benchmark::DoNotOptimize(port->sendFeatureReport(WriteReport));
}
BENCHMARK(BM_SendOnOpenPort)->Unit(benchmark::kMicrosecond);

void BM_EnumerateFiftyInterfaces(benchmark::State& state) {
    testsupport::FakeHidrawTree tree;
    // The first 24 bytes of the keyboard descriptor, which hold one collection, so each node
    // yields one interface.
    const std::vector<std::uint8_t> single(
        device::KeyboardReportDescriptor.begin(),
        device::KeyboardReportDescriptor.begin() + 24);  // one collection
    for (int i = 0; i < 50; ++i) {
        // Fifty read-write nodes, hidraw0 to hidraw49, all with the same bus and ids and the same
        // single-collection descriptor.
        tree.add({"hidraw" + std::to_string(i), "HID_ID=0003:00001209:00000001\n", single,
                  std::nullopt, testsupport::FakeHidrawTree::Node::ReadWrite});
    }
    device::HidrawBus bus(tree.sysfsRoot(), tree.devRoot());
    for (auto _ : state) {
        auto table = hidlink::DeviceTable::enumerate(bus);
        // A wrong count marks the benchmark as failed instead of reporting a timing for the wrong
        // work.
        if (table.entries().size() != 50)
            state.SkipWithError("the fake tree did not give 50 interfaces");
    }
}
BENCHMARK(BM_EnumerateFiftyInterfaces)->Unit(benchmark::kMicrosecond);

}  // namespace

// The emulator folder, the application and the emulator all exist before any benchmark runs; the
// emulator is stopped only after they finish.
int main(int argc, char** argv) {
    const testsupport::PrivateEmulatorFolder emulators("hidlink-bench");
    const std::string folder = emulators.string();
    QCoreApplication application(argc, argv);
    testsupport::RunningEmulator emulator(testsupport::RunningEmulator::Start{.log = false});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    emulator.stop(SIGTERM);
    return 0;
}
