// The one parser of mp2mconfig's command line: the usual conventions for every command,
// global options anywhere, and a reason for each refusal.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using muxcommand::MuxerChoice;

struct Accepted {
    std::vector<std::string> words;
    const char* command;
    std::vector<std::string> operands;
    std::string output;
    MuxerChoice muxer;
    bool json;
};

// What the shell user typed, and what each part is taken for.
const Accepted acceptedRows[] = {
    {{"--json", "args", "dvd.cfg"}, "args", {"dvd.cfg"}, "", MuxerChoice::Preferred, true},
    {{"args", "dvd.cfg", "--json"}, "args", {"dvd.cfg"}, "", MuxerChoice::Preferred, true},
    {{"--json", "mux", "s.cfg", "-o", "X", "v.m2v"},
     "mux",
     {"s.cfg", "v.m2v"},
     "X",
     MuxerChoice::Preferred,
     true},
    {{"args", "s.cfg", "--muxer=ffmpeg"}, "args", {"s.cfg"}, "", MuxerChoice::Ffmpeg, false},
    {{"args", "s.cfg", "--muxer", "mplex"}, "args", {"s.cfg"}, "", MuxerChoice::Mplex, false},
    {{"mux", "s.cfg", "-oX.mpg", "v.m2v"},
     "mux",
     {"s.cfg", "v.m2v"},
     "X.mpg",
     MuxerChoice::Preferred,
     false},
    {{"mux", "--output=out.mpg", "s.cfg", "v.m2v"},
     "mux",
     {"s.cfg", "v.m2v"},
     "out.mpg",
     MuxerChoice::Preferred,
     false},
    {{"mux", "s.cfg", "-o", "-out.mpg", "--", "-v.m2v", "--json"},
     "mux",
     {"s.cfg", "-v.m2v", "--json"},
     "-out.mpg",
     MuxerChoice::Preferred,
     false},
    {{"--module", "m.so", "--json", "info"}, "info", {}, "", MuxerChoice::Preferred, true},
    {{"show", "a.cfg", "b.mpg", "c.ini"},
     "show",
     {"a.cfg", "b.mpg", "c.ini"},
     "",
     MuxerChoice::Preferred,
     false},
    {{"probe", "--files-from", "-"}, "probe", {}, "", MuxerChoice::Preferred, false},
    {{"show", "-"}, "show", {"-"}, "", MuxerChoice::Preferred, false},
};

class AcceptedLine : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLine, TakesEachWordForWhatItIs) {
    const Accepted& row = GetParam();
    Invocation invocation;
    ASSERT_EQ(parseCommandLine(row.words, invocation), "");
    ASSERT_NE(invocation.command, nullptr);
    EXPECT_STREQ(invocation.command->name, row.command);
    EXPECT_EQ(invocation.operands, row.operands);
    EXPECT_EQ(invocation.output, row.output);
    EXPECT_EQ(invocation.muxer, row.muxer);
    EXPECT_EQ(invocation.json, row.json);
}

INSTANTIATE_TEST_SUITE_P(Conventions, AcceptedLine, testing::ValuesIn(acceptedRows));

TEST(CommandLine, ModuleAndDialogOptionsInEitherSpelling) {
    Invocation invocation;
    ASSERT_EQ(parseCommandLine(
                  {"edit", "--flags=0x41", "new.cfg", "--type", "13", "--module=/x/gui_mp2m.so"},
                  invocation),
              "");
    EXPECT_EQ(invocation.flags, 0x41u);
    EXPECT_EQ(invocation.type, 13);
    EXPECT_EQ(invocation.modulePath, "/x/gui_mp2m.so");
}

TEST(CommandLine, HelpNeedsNoOperands) {
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"mux", "--help"}, {"help"}}) {
        Invocation invocation;
        EXPECT_EQ(parseCommandLine(words, invocation), "") << words[0];
        EXPECT_TRUE(invocation.help || invocation.is(CommandId::Help)) << words[0];
    }
}

struct Refused {
    std::vector<std::string> words;
    const char* reason; // a part of the message
};

const Refused refusedRows[] = {
    {{}, "no command given"},
    {{"frobnicate"}, "unknown command 'frobnicate'"},
    {{"show"}, "'show' needs FILE..."},
    {{"check", "a.cfg", "b.cfg"}, "too many arguments for 'check'"},
    {{"convert", "a.cfg"}, "'convert' needs IN OUT"},
    {{"info", "--bogus"}, "unknown option --bogus"},
    {{"info", "-x"}, "unknown option -x"},
    {{"--json=yes", "info"}, "--json takes no value"},
    {{"mux", "s.cfg", "v.m2v"}, "'mux' needs an output file"},
    {{"mux", "s.cfg", "-o"}, "option -o needs a value"},
    {{"mux", "s.cfg", "-o", "a", "-o", "b", "v.m2v"}, "--output is given twice"},
    {{"args", "s.cfg", "--muxer=vlc"}, "--muxer is mplex or ffmpeg, not 'vlc'"},
    {{"show", "a.cfg", "--flags", "41"}, "--flags belongs to 'edit'"},
    {{"check", "a.cfg", "-o", "x"}, "--output belongs to 'args' and 'mux'"},
    {{"--json", "convert", "a.cfg", "b.cfg"}, "'convert' prints nothing"},
    {{"edit", "a.cfg", "--flags", "10000051"}, "host application mode"},
    {{"edit", "a.cfg", "--type", "4x"}, "--type needs a decimal multiplex type"},
    {{"--module"}, "option --module needs a value"},
};

class RefusedLine : public testing::TestWithParam<Refused> {};

TEST_P(RefusedLine, SaysWhy) {
    const Refused& row = GetParam();
    Invocation invocation;
    const std::string problem = parseCommandLine(row.words, invocation);
    EXPECT_NE(problem.find(row.reason), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Mistakes, RefusedLine, testing::ValuesIn(refusedRows));

} // namespace
