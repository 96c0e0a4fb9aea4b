/*
 * Builds a fake sysfs and dev tree for hidraw devices inside a TempFolder. The constructor creates
 * both roots. Each add lays out one device: a HID directory holding uevent and report_descriptor,
 * placed under either its own USB parent with string attributes or a shared uhid parent. It also
 * adds a class directory whose device link points at that HID directory, and a node in dev whose
 * form the Node value chooses.
 */
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace testsupport {

// A stand-in for /sys and /dev in a temporary folder, laid out as the kernel does it:
// sys/class/hidraw/hidrawN/device links to the HID device, two levels below its USB device.
class FakeHidrawTree {
  public:
    // Forms of the dev node: an empty file, no node at all, a directory, or an empty file with
    // mode 0.
    enum class Node { ReadWrite, Missing, Directory, NoPermission };

    struct UsbDevice {
        std::string manufacturer;
        std::string product;
        std::string serial;
        std::string bcdDevice;
    };

    struct Device {
        std::string name{};  // "hidraw3"
        std::string uevent{};
        std::vector<std::uint8_t> reportDescriptor{};
        std::optional<UsbDevice> usb{};  // nullopt: a virtual (uhid) device
        Node node = Node::ReadWrite;
    };

    std::filesystem::path sysfsRoot() const { return temp_ / "sys/class/hidraw"; }
    std::filesystem::path devRoot() const { return temp_ / "dev"; }
    std::filesystem::path hidDevice(const std::string& name) const {
        return sysfsRoot() / name / "device";
    }

    FakeHidrawTree() {
        std::filesystem::create_directories(sysfsRoot());
        std::filesystem::create_directories(devRoot());
    }

    void add(const Device& device) {
        // Every virtual device shares the uhid parent, so only the name-based folders below it
        // keep those devices apart.
        const auto parent = device.usb ? temp_ / "sys/devices/usb1" / device.name
                                       : temp_ / "sys/devices/virtual/misc/uhid";
        // For hidraw3 this gives parent/hidraw3:1.0/0003:hidraw3, two levels below the parent,
        // which is what the class link targets.
        const auto hid = parent / (device.name + ":1.0") / ("0003:" + device.name);
        std::filesystem::create_directories(hid);
        write(hid / "uevent", device.uevent);
        write(hid / "report_descriptor",
              std::string(device.reportDescriptor.begin(), device.reportDescriptor.end()));
        if (device.usb) {
            // Every USB device reads vendor 1209. Sysfs attribute files end in a newline, so each
            // value gets one.
            write(parent / "idVendor", "1209\n");
            write(parent / "manufacturer", device.usb->manufacturer + "\n");
            write(parent / "product", device.usb->product + "\n");
            write(parent / "serial", device.usb->serial + "\n");
            write(parent / "bcdDevice", device.usb->bcdDevice + "\n");
        }
        std::filesystem::create_directories(sysfsRoot() / device.name);
        // create_directory_symlink fails when the link already exists, so adding the same name
        // twice throws.
        std::filesystem::create_directory_symlink(hid, hidDevice(device.name));
        addNode(device.name, device.node);
    }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        testsupport::TempFolder::writeBytes(file, bytes);
    }

  private:
    void addNode(const std::string& name, Node node) {
        const auto path = devRoot() / name;
        switch (node) {
            case Node::ReadWrite:
                write(path, "");
                break;
            case Node::Missing:
                break;
            case Node::Directory:
                std::filesystem::create_directory(path);
                break;
            case Node::NoPermission:
                write(path, "");
                ::chmod(path.c_str(), 0);
                break;
        }
    }

    testsupport::TempFolder temp_;
};

}  // namespace testsupport
