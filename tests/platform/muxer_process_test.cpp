// The host program's muxer runner, with a child that echoes its arguments: each argument
// arrives as it was given, without a shell, and the exit code comes back.
#include "muxer_process.h"

#include <cerrno>

#include <gtest/gtest.h>

namespace {

TEST(MuxerRunner, HandsEveryArgumentOverAsItIsAndReturnsTheExitCode) {
    const std::vector<std::string> arguments = {
        ARGUMENT_ECHO, "plain", "two words", "a \"quoted\" word", "trailing\\", "back\\\\\"slash",
        "$HOME;|&*",   "",      "7"};
    const MuxerRun run = runMuxer(arguments, {}, false);
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_FALSE(run.interrupted);
    std::string expected;
    for (size_t i = 1; i < arguments.size(); ++i) {
        expected += "[" + arguments[i] + "]\n";
    }
    std::string output = run.output;
    // The child's C runtime writes CR LF on Windows.
    for (size_t at; (at = output.find('\r')) != std::string::npos;) {
        output.erase(at, 1);
    }
    EXPECT_EQ(output, expected + "done\n");
}

TEST(MuxerRunner, AProgramThatIsNotThereIsNotStarted) {
    const MuxerRun run = runMuxer({"mp2m-no-such-muxer"}, {}, false);
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.startError, ENOENT);
}

} // namespace
