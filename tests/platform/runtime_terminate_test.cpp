// Programs and libraries that carry their own copy of the C++ run time bring their own
// terminate handler and their own allocator of thrown objects: an exception that escapes
// still stops the process by abort, with a line on stderr that names the exception's type,
// and every exception arrives whole, also when malloc has nothing left.
#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(OwnRuntime, AnEscapingExceptionAbortsWithItsTypeNamed) {
    testsupport::ProgramCall call;
    call.arguments = {ESCAPING_EXCEPTION, "no way out"};
    call.timeoutSeconds = 30;
    const testsupport::ProgramRun run = testsupport::runProgram(call);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.signal, SIGABRT) << run.err;
    EXPECT_NE(run.err.find("terminate called after throwing"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("runtime_error"), std::string::npos) << run.err;
}

TEST(OwnRuntime, AProgramThatThrowsNothingEndsNormally) {
    testsupport::ProgramCall call;
    call.arguments = {ESCAPING_EXCEPTION};
    call.timeoutSeconds = 30;
    const testsupport::ProgramRun run = testsupport::runProgram(call);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

TEST(OwnRuntime, EveryKindOfThrownObjectArrivesWhole) {
    testsupport::ProgramCall call;
    call.arguments = {THROWN_OBJECTS, "kinds"};
    call.timeoutSeconds = 60;
    const testsupport::ProgramRun run = testsupport::runProgram(call);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "ok\n");
}

TEST(OwnRuntime, BadAllocIsStillThrownWhenMallocHasNothingLeft) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's run time cannot live under a small address-space limit";
#endif
    testsupport::ProgramCall call;
    call.arguments = {THROWN_OBJECTS, "exhausted"};
    call.timeoutSeconds = 120;
    const testsupport::ProgramRun run = testsupport::runProgram(call);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.signal, 0) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "ok\n");
}

} // namespace
