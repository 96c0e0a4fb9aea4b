/*
 * Checks that SeqPacketSocket::connect reaches a Unix sequenced-packet listener owned by the same
 * user and refuses one owned by another. The second test needs root so a forked child can drop to
 * another user before listening.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "TempFolder.h"
#include "device/SeqPacketSocket.h"

namespace device {
namespace {

// Returns -1 on any failure; the zeroed address and the copy limit of sizeof - 1 keep sun_path
// terminated even when the path is cut.
int listenAt(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        return -1;
    }
    return fd;
}

TEST(SeqPacketSocketTest, ConnectsToAListenerOfItsOwnUser) {
    testsupport::TempFolder temp;
    const int listener = listenAt(temp / "own.sock");
    ASSERT_GE(listener, 0);
    EXPECT_TRUE(SeqPacketSocket::connect(temp / "own.sock"));
    ::close(listener);
}

// Another user who got to listen where we look must not pose as our keyboard.
TEST(SeqPacketSocketTest, RefusesAListenerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to listen as another user";
    testsupport::TempFolder temp;
    // Opening the folder to all lets the child, after dropping privileges, create its socket
    // there.
    std::filesystem::permissions(temp.path(), std::filesystem::perms::all);
    const auto path = temp / "foreign.sock";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid goes first because after setuid the process could no longer change its group.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const char ok = dropped && listenAt(path) >= 0 ? 'y' : 'n';
        // The child reports over the pipe, then pause keeps its listener open until the parent
        // kills it; _exit skips the exit handlers copied from the test program.
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    // Blocks until the child has listened, so connect runs only after the socket exists.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    EXPECT_FALSE(SeqPacketSocket::connect(path));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace device
