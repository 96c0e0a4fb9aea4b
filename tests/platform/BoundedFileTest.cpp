/*
 * Checks BoundedFile::read, which returns a file's bytes together with a Fault saying why it
 * refused, and never accepts more bytes than a given limit. Each case builds its path in a fresh
 * TempFolder and expects an exact fault and exact bytes. Every faulted case expects empty bytes,
 * and regular files are the only ones read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/posix/BoundedFile.h"

namespace platform::test {

using namespace testsupport;
namespace {

struct ReadCase {
    const char* name;
    std::function<std::filesystem::path(const TempFolder&)> make;
    // A file of exactly the limit is read whole (4 bytes with a limit of 4); one byte more gives
    // TooLarge and no bytes.
    std::size_t limit;
    BoundedFile::Fault fault;
    std::string bytes;
};

class BoundedFileRead : public ::testing::TestWithParam<ReadCase> {
  protected:
    TempFolder temp;
};

std::filesystem::path fileWith(const TempFolder& temp, const std::string& bytes) {
    TempFolder::writeBytes(temp / "file", bytes);
    return temp / "file";
}

// Nothing here may block or read without end: a FIFO nobody writes, an endless device.
TEST_P(BoundedFileRead, GivesTheBytesOrSaysWhyNot) {
    const ReadCase& c = GetParam();
    const auto result = BoundedFile::read(c.make(temp), c.limit);
    // On a mismatch, describe() prints the fault as text.
    EXPECT_EQ(result.fault, c.fault) << BoundedFile::describe(result.fault);
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), c.bytes);
}

// The explicit length of 4 keeps the embedded NUL, which shows the read is not cut at a zero byte.
const std::string Binary("a\0\xFF\n", 4);

INSTANTIATE_TEST_SUITE_P(
    Files, BoundedFileRead,
    ::testing::Values(
        ReadCase{"whole", [](const TempFolder& folder) { return fileWith(folder, Binary); }, 4,
                 BoundedFile::Fault::None, Binary},
        ReadCase{"empty", [](const TempFolder& folder) { return fileWith(folder, ""); }, 4,
                 BoundedFile::Fault::None, ""},
        ReadCase{"overLimit", [](const TempFolder& folder) { return fileWith(folder, "12345"); }, 4,
                 BoundedFile::Fault::TooLarge, ""},
        ReadCase{"missing", [](const TempFolder& folder) { return folder / "missing"; }, 4,
                 BoundedFile::Fault::CannotOpen, ""},
        ReadCase{"folder", [](const TempFolder& folder) { return folder.path(); }, 4,
                 BoundedFile::Fault::NotRegular, ""},
        ReadCase{"fifo",
                 [](const TempFolder& folder) {
                     ::mkfifo((folder / "fifo").c_str(), 0600);
                     // Opening a FIFO for reading with no writer would block, so it must be
                     // refused as not regular without waiting for data.
                     return folder / "fifo";
                 },
                 4, BoundedFile::Fault::NotRegular, ""},
        ReadCase{"endlessDevice",
                 [](const TempFolder&) { return std::filesystem::path("/dev/zero"); }, 4,
                 BoundedFile::Fault::NotRegular, ""},
        ReadCase{"linkToDevice",
                 [](const TempFolder& folder) {
                     // The link is followed to a device that never ends. The 1 MiB limit shows
                     // that the refusal comes from the file's type, not its size.
                     std::filesystem::create_symlink("/dev/urandom", folder / "store");
                     return folder / "store";
                 },
                 1 << 20, BoundedFile::Fault::NotRegular, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

}  // namespace
}  // namespace platform::test
