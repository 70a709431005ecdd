// A stream-info library under the first name that lacks one of its two functions.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(StreamAnalysis, AFirstLibraryLackingAFunctionIsNotReplacedByTheSecond) {
    MuxerSettings settings;
    EXPECT_EQ(cases::loadCase("partial", "stream.mpg", cases::caseText(2, 1, 4, 0), settings), 1);
    EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings()));
    EXPECT_FALSE(
        cases::isMapped(cases::folder("partial") + "/" + cases::libraryFile("ov_mfimport")));
    EXPECT_FALSE(cases::isMapped(cases::folder("partial") + "/" + cases::libraryFile("ov_mpegin")));
}
} // namespace
