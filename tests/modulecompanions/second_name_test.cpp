// The stream-info library found under its second name only.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(StreamAnalysis, TheSecondLibraryNameIsTriedWhenTheFirstIsMissing) {
    ModuleHost host(cases::moduleIn("second"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.ts");
    testfiles::writeFile(path, cases::caseText(6, 0, 0, 0));
    MuxerSettings settings = cases::callersSettings();
    ASSERT_EQ(host.load(&settings, path.c_str()), 0);
    EXPECT_EQ(settings.mplex_type, MPLEX_TS);
    EXPECT_EQ(settings.sector_size, 188);
    EXPECT_FALSE(cases::isMapped(cases::folder("second") + "/" + cases::libraryFile("ov_mpegin")));
}
} // namespace
