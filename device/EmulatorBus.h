#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "device/HidBus.h"
#include "device/SeqPacketSocket.h"

namespace device {

// Running keyboard emulators, one device per socket in the runtime folder. Hot-plug comes from
// the folder (an emulator starting or ending) and from each emulator (unplug and plug).
class EmulatorBus : public HidBus {
  public:
    EmulatorBus();
    explicit EmulatorBus(std::filesystem::path folder);
    ~EmulatorBus() override;
    EmulatorBus(const EmulatorBus&) = delete;
    EmulatorBus& operator=(const EmulatorBus&) = delete;

    std::vector<HidDeviceInfo> devices() override;
    std::unique_ptr<HidPort> open(const std::string& nodePath) override;
    int hotplugFd() override;
    std::vector<HotplugEvent> readHotplugEvents() override;

    static std::string nodePathOf(const std::filesystem::path& socketPath);

  private:
    struct Monitor {
        SeqPacketSocket socket;
        bool present = false;
    };

    std::vector<std::filesystem::path> socketFiles() const;
    bool startWatching();
    void watchSocket(const std::filesystem::path& socketPath, std::vector<HotplugEvent>* events);
    void forgetSocket(const std::string& nodePath, std::vector<HotplugEvent>& events);
    void drainFolderEvents(std::vector<HotplugEvent>& events);
    void drainMonitor(const std::string& nodePath, std::vector<HotplugEvent>& events);

    std::filesystem::path folder_;
    int epoll_ = -1;
    int inotify_ = -1;
    std::map<std::string, Monitor> monitors_;
};

}  // namespace device
