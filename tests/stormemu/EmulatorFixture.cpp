#include "EmulatorFixture.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace stormemu::test {

std::unique_ptr<ChildProcess> EmulatorFixture::start(const std::vector<std::string>& args,
                                                     std::string_view name) {
    std::vector<std::string> all{"run", "--name", std::string(name)};
    all.insert(all.end(), args.begin(), args.end());
    auto child = std::make_unique<ChildProcess>(STORMEMU_BINARY, all, temp.path());
    EXPECT_TRUE(waitUntilListening(*child, name)) << child->standardError();
    return child;
}

bool EmulatorFixture::waitUntilListening(ChildProcess& child, std::string_view name) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!child.running()) return false;
        try {
            SocketClient probe(device::EmulatorRuntime::socketPath(name));
            return true;
        } catch (const std::runtime_error&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // poll the condition
        }
    }
    return false;
}

}  // namespace stormemu::test
