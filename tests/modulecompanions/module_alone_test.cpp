// The module with no companion library beside it.
#include "case_support.h"
#include "module_host.h"
#include "test_files.h"

namespace {

TEST(ModuleAlone, WithoutAStreamInfoLibraryTheRecordIsUntouched) {
    ModuleHost host(cases::moduleIn("alone"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, cases::caseText(2, 1, 4, 0));
    MuxerSettings settings = cases::callersSettings();
    EXPECT_EQ(host.load(&settings, path.c_str()), 1);
    EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings()));
}
TEST(ModuleAlone, ALibraryInTheCurrentDirectoryIsNotUsed) {
    ModuleHost host(cases::moduleIn("alone"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    std::filesystem::copy_file(STREAM_DOUBLE_FILE, dir.file(cases::libraryFile("ov_mfimport")));
    testfiles::writeFile(dir.file("stream.mpg"), cases::caseText(2, 1, 4, 0));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    MuxerSettings settings = cases::callersSettings();
    const int32_t result = host.load(&settings, "stream.mpg");
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings()));
}
TEST(ModuleAlone, WithoutTheDialogLibraryNothingIsShown) {
    cases::expectNoDialogFrom("alone");
}

} // namespace
