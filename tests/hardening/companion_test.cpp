// Companion libraries that misbehave, loaded by a module copy beside them as a host
// installs them: the host never crashes, the info window shows what fits, and the
// results stay the documented ones.
#include "child_process.h"

#include <mp2m/mp2m_module.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace testsupport;

// The module cuts a message to fit its 544-byte buffer with the line feed and the zero.
constexpr size_t longestMessage = 542;

struct ProbeReport {
    ChildOutcome child;
    std::vector<std::string> log; // the info window's lines
    bool openAfterOk = false;
    // These stay at -1 when the child printed no result line, for example because it crashed or
    // hung first.
    int result = -1, type = -1, sector = -1;

    // Matches whole lines only; an empty string finds an empty info-window line.
    bool logHas(const std::string& line) const {
        for (const std::string& l : log) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It gives the first such line or null. The pointer leads into log and is valid only while the
    // report lives and log is unchanged.
    const std::string* logLineStartingWith(const std::string& start) const {
        for (const std::string& l : log) {
            if (l.rfind(start, 0) == 0) {
                return &l;
            }
        }
        return nullptr;
    }
};

// The case name is also the folder under CASE_ROOT that holds the module copy and its companions.
// The probe runs in a child, and its printed lines are then parsed into the report.
ProbeReport runProbe(const std::string& caseName, const std::vector<std::string>& arguments) {
    const std::string folder = std::string(CASE_ROOT) + "/" + caseName;
    const std::string module = folder + "/gui_mp2m.so";
    ProbeReport report;
    report.child = runBounded([&](int reportFd) {
        std::vector<char*> argv{const_cast<char*>(COMPANION_PROBE),
                                const_cast<char*>(module.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // The probe prints to stdout, so descriptor 1 is pointed at the report pipe before execv;
        // the new program inherits it.
        dup2(reportFd, 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // A fixed locale keeps number texts such as "3.14" the same on every machine.
        setenv("LC_ALL", "C", 1);
        setenv("LD_LIBRARY_PATH", folder.c_str(), 1); // where sanitizers hide RUNPATH
        execv(COMPANION_PROBE, argv.data());
        // Reached only when execv fails. The non-zero code then fails the tests that ask for exit
        // code 0.
        return 127;
    });
    std::istringstream lines(report.child.output);
    for (std::string line; std::getline(lines, line);) {
        // Log lines are tried first, so a muxer message that reads like a result line cannot be
        // taken for one. Cutting four characters turns "log E:x" into "E:x", and a bare "log "
        // into an empty line.
        if (line.rfind("log ", 0) == 0) {
            report.log.push_back(line.substr(4));
        } else if (line == "open after ok") {
            report.openAfterOk = true;
        } else {
            // A line that does not begin with "result" converts nothing and leaves the three
            // fields as they were.
            std::sscanf(line.c_str(), "result %d type %d sector %d", &report.result, &report.type,
                        &report.sector);
        }
    }
    return report;
}

ProbeReport pressOk(const std::string& caseName) {
    ProbeReport report = runProbe(caseName, {"dialog", "ok"});
    // ASSERT macros need a function returning void, so a failure is only noted here and the caller
    // still gets the report.
    EXPECT_TRUE(report.child.exited && report.child.exitCode == 0) << report.child.describe();
    return report;
}

// A prefix of the digits the double sends, after its marker.
void expectCutDigits(const std::string* line, const std::string& marker) {
    // This ends only the helper: the calling test goes on with its other checks.
    ASSERT_NE(line, nullptr) << marker << " message missing";
    EXPECT_LE(line->size(), longestMessage);
    EXPECT_GE(line->size(), longestMessage - 8) << "cut far shorter than the buffer";
    for (size_t i = marker.size(); i < line->size(); ++i) {
        // The digits start over after the two-character marker: index 2 must hold '0', and index
        // 13 holds '1', since (13 - 2) % 10 is 1.
        ASSERT_EQ((*line)[i], static_cast<char>('0' + (i - marker.size()) % 10)) << "at " << i;
    }
}

TEST(MisbehavingMuxer, MessagesLongerThanTheBufferAreCutToFit) {
    const ProbeReport report = pressOk("long_messages");
    expectCutDigits(report.logLineStartingWith("E:"), "E:");
    expectCutDigits(report.logLineStartingWith("W:"), "W:");
    // The info format joins three texts with bars, but the first alone has 5000 digits, so the cut
    // falls before any bar.
    expectCutDigits(report.logLineStartingWith("I:"), "I:");
    EXPECT_TRUE(report.openAfterOk) << "OK closed the dialog on a failed check";
    // The double's check returns 1, which keeps the dialog open; the probe then rejects it, and
    // that is the result seen here.
    EXPECT_EQ(report.result, MP2M_DIALOG_REJECTED);
    EXPECT_EQ(report.type, MPLEX_DVD);
    EXPECT_EQ(report.sector, 1234) << "a rejected dialog changed the host's record";
}

TEST(MisbehavingMuxer, NullAndOddFormatsGiveTheirTexts) {
    const ProbeReport report = pressOk("odd_formats");
    // The doubled percent sign prints as one, and %5.2f pads 3.14 to five characters, hence the
    // two spaces before it.
    EXPECT_TRUE(report.logHas("E:%d  3.14|ab    |q|ff|+0042"));
    // %.3s cuts "truncated" to "tru", %10.4s pads "cut" to ten characters, and %*d takes its width
    // of 4 from the arguments.
    EXPECT_TRUE(report.logHas("I:tru|       cut|   7"));
    const std::string* warning = report.logLineStartingWith("W:");
    ASSERT_NE(warning, nullptr);
    // How the invalid bytes are shown is left open; only the plain text around them must survive.
    EXPECT_NE(warning->find(" invalid "), std::string::npos);
    EXPECT_NE(warning->find(" end"), std::string::npos);
    EXPECT_TRUE(report.logHas("")) << "the null format gives an empty line";
    EXPECT_TRUE(report.openAfterOk);
    EXPECT_EQ(report.result, MP2M_DIALOG_REJECTED);
}

TEST(MisbehavingMuxer, UnknownAndNullNamesAreNotAnswered) {
    const ProbeReport report = pressOk("unknown_names");
    // The double sends this line only after every odd name came back null. One answered name would
    // give an "E:" line and a failed check instead.
    EXPECT_TRUE(report.logHas("I:unknown names unanswered"));
    EXPECT_EQ(report.logLineStartingWith("E:"), nullptr);
    EXPECT_FALSE(report.openAfterOk);
    EXPECT_EQ(report.result, MP2M_DIALOG_ACCEPTED);
}

TEST(MisbehavingMuxer, FailingDefaultsLeaveAWorkingDialog) {
    const ProbeReport report = pressOk("defaults_error");
    EXPECT_TRUE(report.logHas("I:defaults failed, check passes"));
    EXPECT_EQ(report.result, MP2M_DIALOG_ACCEPTED);
    // The failing defaults leave the record untouched, so this is the type the probe set before
    // opening the dialog.
    EXPECT_EQ(report.type, MPLEX_DVD);
}

TEST(MisbehavingMuxer, CancelLeavesTheHostsRecord) {
    // Calls runProbe directly because pressOk is tied to the OK button.
    const ProbeReport report = runProbe("long_messages", {"dialog", "cancel"});
    ASSERT_TRUE(report.child.exited) << report.child.describe();
    EXPECT_EQ(report.result, MP2M_DIALOG_REJECTED);
    EXPECT_EQ(report.sector, 1234);
}

TEST(MisbehavingStreamInfo, ImpossibleAnswersFailTheLoadAndKeepTheRecord) {
    struct Case {
        const char* folder;
        // In the rows that fail, type and sector are the values the probe put in the record before
        // loading.
        int result, type, sector;
    } cases[] = {
        {"stream_kind_99", 1, MPLEX_DVD, 1234},
        {"stream_kind_minus_1", 1, MPLEX_DVD, 1234},
        {"stream_analysis_error", 1, MPLEX_DVD, 1234},
        {"stream_odd_subtype", 0, MPLEX_MPEG2, 2048}, // kind 2 without a known sub-type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The stream-info double answers with values fixed at build time and does not open the
        // file it is asked about.
        const ProbeReport report = runProbe(c.folder, {"load", "any.mpg"});
        const bool ran = report.child.exited && report.child.exitCode == 0;
        EXPECT_TRUE(ran) << report.child.describe();
        // Without a finished run the fields may still be -1, and comparing them would only add
        // failures that hide the real one.
        if (!ran) {
            continue;
        }
        EXPECT_EQ(report.result, c.result);
        EXPECT_EQ(report.type, c.type);
        EXPECT_EQ(report.sector, c.sector);
    }
}

} // namespace
