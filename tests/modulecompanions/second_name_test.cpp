// The stream-info library found under its second name only.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(StreamAnalysis, TheSecondLibraryNameIsTriedWhenTheFirstIsMissing) {
    MuxerSettings settings;
    ASSERT_EQ(cases::loadCase("second", "stream.ts", cases::caseText(6, 0, 0, 0), settings), 0);
    EXPECT_EQ(settings.mplex_type, MPLEX_TS);
    EXPECT_EQ(settings.sector_size, 188);
    EXPECT_FALSE(cases::isMapped(cases::folder("second") + "/" + cases::libraryFile("ov_mpegin")));
}
} // namespace
