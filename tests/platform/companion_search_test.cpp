// Where the module looks for its companions: beside itself first, never in the current
// directory, whatever lies in the program's own folder or on the library path.
#include "module_host.h"
#include "test_files.h"

#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// The case folder holds a module copy and a stand-in stream-info library that answers
// with what the file says; the real library lies in the program's folder, which is also on
// the library path, and another copy of it in the current directory. Only the stand-in can
// read a case file.
TEST(CompanionSearch, TheLibraryBesideTheModuleWinsOverTheProgramsFolderAndTheCurrentOne) {
    const std::string module = platform::joinPath(
        SEARCH_CASE_DIR, std::string("gui_mp2m.") + platform::libraryExtension());
    ModuleHost host(module);
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string companion = std::string("ov_mfimport.") + platform::libraryExtension();
    fs::copy_file(REAL_STREAM_LIBRARY, dir.path() / companion);
    testfiles::writeFile(dir.path() / "case.mpg", "2 1 14 0\n");

    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    MuxerSettings settings = {};
    const int32_t result = host.load(&settings, "case.mpg");
    fs::current_path(previous);
    ASSERT_EQ(result, 0) << "the stand-in beside the module was not the one loaded";
    EXPECT_EQ(settings.mplex_type, MPLEX_DVD_VR);
}

} // namespace
