// The display check's Wayland half: a compositor counts only when its socket accepts.
#include "host/display_availability.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace host;

namespace {

int listenAt(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(DisplayCheck, AWaylandSocketCountsOnlyWhileSomeoneListens) {
    const testfiles::ScratchDir folder;
    const std::string socketPath = folder.file("wayland-0");
    EXPECT_FALSE(waylandSocketAccepts(socketPath)) << "no socket yet";
    const int listening = listenAt(socketPath);
    ASSERT_GE(listening, 0);
    EXPECT_TRUE(waylandSocketAccepts(socketPath));
    close(listening);
    EXPECT_FALSE(waylandSocketAccepts(socketPath)) << "a stale socket file";
    EXPECT_FALSE(waylandSocketAccepts(""));
    EXPECT_FALSE(waylandSocketAccepts(std::string(200, 'x')));
}

TEST(DisplayCheck, TheSocketIsFoundAsWaylandClientsFindIt) {
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    EXPECT_EQ(waylandSocketPath(), "/run/user/1000/wayland-1");
    setenv("WAYLAND_DISPLAY", "/somewhere/compositor", 1);
    EXPECT_EQ(waylandSocketPath(), "/somewhere/compositor");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(waylandSocketPath(), "");
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
