// The host program and the module take the same companion: show (through the module)
// and probe (through the host program's own loader) both use the stream-info library
// beside the module, with the real one on the library path.
#include "case_support.h"
#include "child_process.h"
#include "test_files.h"

namespace {

testsupport::ProgramRun mp2mconfig(const std::string& command, const std::string& file) {
    testsupport::ProgramCall call;
    call.arguments = {MP2M_PROGRAM, "--module", cases::moduleIn("first"), command, file};
    call.timeoutSeconds = 30;
    return testsupport::runProgram(call);
}

TEST(HostProgram, ShowAndProbeTakeTheCompanionBesideTheModuleOverTheLibraryPath) {
    ASSERT_NE(std::getenv("LD_LIBRARY_PATH"), nullptr) << "run with the real library on the path";
    testfiles::ScratchDir dir;
    const std::string file = dir.file("case.mpg");
    testfiles::writeFile(file, cases::caseText(2, 1, 14, 0));
    const testsupport::ProgramRun show = mp2mconfig("show", file);
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("mplex_type                      = 14"), std::string::npos) << show.out;
    const testsupport::ProgramRun probe = mp2mconfig("probe", file);
    EXPECT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_NE(probe.out.find("sub-type: 14"), std::string::npos) << probe.out;
}

} // namespace
