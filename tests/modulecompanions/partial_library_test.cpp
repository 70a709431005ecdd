// A stream-info library under the first name that lacks one of its two functions.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(StreamAnalysis, AFirstLibraryLackingAFunctionIsNotReplacedByTheSecond) {
    ModuleHost host(cases::moduleIn("partial"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, cases::caseText(2, 1, 4, 0));
    MuxerSettings settings = cases::callersSettings();
    EXPECT_EQ(host.load(&settings, path.c_str()), 1);
    EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings()));
    EXPECT_FALSE(
        cases::isMapped(cases::folder("partial") + "/" + cases::libraryFile("ov_mfimport")));
    EXPECT_FALSE(cases::isMapped(cases::folder("partial") + "/" + cases::libraryFile("ov_mpegin")));
}
} // namespace
