/*
 * Builds a muxer command line from a settings record, runs it, and lets the result reach the
 * requested output only after the finished stream has been judged. runMux drives the order: the
 * settings check, a trial command, checks on the inputs, the output plan, the real command, the
 * run, the muxer's own messages, the judgement, then the placing. A failing step returns at once
 * with an exit code, so each later step relies on the earlier ones having passed. The MuxCommand
 * carries the route that the judgement compares against, and the OutputPlan knows where the stream
 * lies until it is placed or rejected. Diagnostics go to standard error, results to standard
 * output.
 */
#include "command_mux.h"

#include "companion_libraries.h"
#include "exit_codes.h"
#include "json_writer.h"
#include "mux_arguments.h"
#include "muxer_process.h"
#include "program_output.h"
#include "program_search.h"

#include "conformance/conformance_check.h"
#include "conformance/stream_facts.h"
#include "facts/mpeg_codes.h"
#include "facts/multiplex_types.h"
#include "muxcommand/mux_command.h"
#include "muxoutput/output_file.h"
#include "platform/file_status.h"

#include <mp2m/mp2m_companion.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using muxcommand::MuxCommand;
using muxcommand::MuxerChoice;

namespace {

// A type that the name table does not know gives the bare number, so the null name never reaches
// the string concatenation.
std::string typeLabel(int32_t type) {
    const char* name = facts::multiplexTypeName(type);
    return std::to_string(type) + (name ? std::string(" (") + name + ")" : std::string());
}

// These do not stop the run; what stops it is command.ok being false, with its reason in
// command.problem.
void printWarnings(const MuxCommand& command) {
    for (const std::string& warning : command.warnings) {
        std::fprintf(stderr, "mp2mconfig: warning: %s\n", warning.c_str());
    }
}

// Blu-ray Disc and AVCHD streams differ in nothing but hints such as the H.264 level:
// each is taken for the other.
bool bdavTwins(int32_t a, int32_t b) {
    // Both orders are tested, so it does not matter which type was asked for and which was found.
    // Equal types give false, but judgeStream has already dealt with them before it asks.
    return (a == MPLEX_BLURAY && b == MPLEX_AVCHD) || (a == MPLEX_AVCHD && b == MPLEX_BLURAY);
}

// The verdict starts as good and is only ever cleared, never set again. An entry in problems does
// not by itself mean refusal, since warnings are stored there too; good is the field to decide by.
// recognisedType has meaning only while recognised is true.
struct Judgement {
    bool good = true;
    bool recognised = false;
    int32_t recognisedType = 0;
    // Stays empty until runMux has placed the output, so a refused stream is reported with no
    // files.
    std::vector<std::string> written;  // the files the stream went to
    std::vector<std::string> lines;    // for stdout when good
    std::vector<std::string> problems; // for stderr
};

// What the stream-info library and the conformance check make of the finished stream,
// before it goes anywhere.
Judgement judgeStream(const std::string& modulePath, const std::string& written,
                      const std::string& shownName, const MuxerSettings& settings,
                      const MuxCommand& command) {
    // The stream is read under the name written but called shownName in the messages, because at
    // this point it may lie somewhere other than the output the user named.
    Judgement judgement;
    const int32_t asked = settings.mplex_type;
    const Recognition recognition = recogniseStream(modulePath, written);
    // A missing library only costs a warning: good stays true and the conformance check below
    // still decides. A library that is there but does not recognise the stream is a refusal.
    if (!recognition.library) {
        judgement.problems.push_back("warning: no stream-info library (" MP2M_STREAM_INFO_BASENAME
                                     ") to recognise " +
                                     shownName);
    } else if (!recognition.recognised) {
        judgement.good = false;
        judgement.problems.push_back("the stream is not recognised as an MPEG stream");
    } else {
        judgement.recognised = true;
        judgement.recognisedType = recognition.type;
        const std::string found = typeLabel(recognition.type);
        // The cases run from the strictest to the loosest: an exact match, the type this route is
        // known to read back as, the Blu-ray and AVCHD pair, and last the refusal.
        if (recognition.type == asked) {
            judgement.lines.push_back(shownName + ": recognised as multiplex type " + found +
                                      ", as asked");
        } else if (recognition.type == command.route->readsBackAs) {
            // Accepted without a warning, because the route itself says that this type cannot read
            // back as the one asked for.
            judgement.lines.push_back(shownName + ": recognised as multiplex type " + found +
                                      ", which is how every " + typeLabel(asked) +
                                      " stream reads back: nothing in it tells the two apart");
        } else if (bdavTwins(asked, recognition.type)) {
            // This case adds both a result line and a warning. Asking for MPLEX_AVCHD and reading
            // back MPLEX_BLURAY, for example, passes, but the user is told on standard error.
            judgement.lines.push_back(shownName + ": recognised as multiplex type " + found +
                                      ", taken for " + typeLabel(asked) + " as asked");
            judgement.problems.push_back(
                "warning: the stream reads back as " + found + ", not " + typeLabel(asked) +
                ": the two differ only in hints such as the H.264 level (4.1 on Blu-ray "
                "Disc), so each is taken for the other");
        } else {
            // The message ends with the route's note on its inputs, since unsuitable inputs are a
            // way to end up with another type.
            judgement.good = false;
            judgement.problems.push_back("the stream is recognised as multiplex type " + found +
                                         ", not " + typeLabel(asked) +
                                         " as asked; that type "
                                         "needs " +
                                         command.route->inputNote());
        }
    }
    // Runs even when recognition has already refused the stream, so that one run shows all the
    // reasons together. It checks against the type asked for, not the one recognised.
    const conformance::Report report = conformance::checkStreamFile(written, asked);
    for (const conformance::Finding& finding : report.findings) {
        // Only an Error finding refuses the stream; findings of other severities are listed but
        // leave good alone.
        if (finding.severity == conformance::Severity::Error) {
            judgement.good = false;
        }
        judgement.problems.push_back(conformance::findingText(finding));
    }
    // passed() alone is not enough for this claim: the check must really have taken place, and
    // recognition must not have refused the stream.
    if (report.checked && report.passed() && judgement.good) {
        judgement.lines.push_back(shownName + ": conforms to what " + typeLabel(asked) +
                                  " asks of its packaging, video and audio");
    }
    return judgement;
}

// --json: one line about the stream written or refused.
void printMuxJson(const MuxArguments& arguments, const MuxCommand& command, int32_t asked,
                  const Judgement& judgement, int code) {
    // The recognised type is null when the library was missing or did not know the stream, so that
    // the default 0 is not mistaken for a type.
    JsonWriter json;
    json.beginObject();
    json.key("output").string(arguments.output);
    json.key("muxer").string(command.arguments[0]);
    json.key("asked_type").number(asked);
    json.key("recognised_type");
    if (judgement.recognised) {
        json.number(judgement.recognisedType);
    } else {
        json.null();
    }
    // Joins the lines with "; " and gives an empty string when there are none. A refused stream
    // can still have text here: one recognised as asked but failing a conformance rule keeps its
    // recognition line, so exit_code tells the outcome.
    std::string verdict;
    for (const std::string& line : judgement.lines) {
        verdict += (verdict.empty() ? "" : "; ") + line;
    }
    json.key("verdict").string(verdict);
    json.key("problems").beginArray();
    for (const std::string& problem : judgement.problems) {
        json.string(problem);
    }
    json.endArray();
    json.key("written").beginArray();
    for (const std::string& file : judgement.written) {
        json.string(file);
    }
    json.endArray();
    json.key("exit_code").number(code);
    json.endObject();
    writeOut(json.text());
}

// The switch has no default, which lets a compiler warn when a new kind is added without a label.
// The return after it covers a value outside the enumeration.
const char* noteLabel(MuxerNoteKind kind) {
    switch (kind) {
    case MuxerNoteKind::Warning:
        return "warning";
    case MuxerNoteKind::Error:
        return "error";
    case MuxerNoteKind::InvalidStream:
        return "invalid stream";
    case MuxerNoteKind::UnderRun:
        return "buffer under-run";
    }
    return "";
}

// The muxer's messages without its progress chatter, each kind once with its count.
void printMuxerNotes(const char* program, const std::vector<MuxerNote>& notes) {
    for (const MuxerNote& note : notes) {
        std::string line =
            std::string("  ") + program + " " + noteLabel(note.kind) + ": " + note.text;
        // The count is shown only for repeats: a note seen three times ends in "(3 times)", a
        // single one has no suffix.
        if (note.count > 1) {
            line += " (" + std::to_string(note.count) + " times)";
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Notes of kind Warning or Error do not count here. A muxer that printed only those and exited
// with 0 still has its stream judged by judgeStream.
bool brokenByMuxer(const std::vector<MuxerNote>& notes) {
    for (const MuxerNote& note : notes) {
        if (note.kind == MuxerNoteKind::InvalidStream || note.kind == MuxerNoteKind::UnderRun) {
            return true;
        }
    }
    return false;
}

// keepRejected has to run first, because the wording depends on its answer: a name when the stream
// was kept, empty when it was not. An output that would have been created "was not written"; one
// reached in another way "is left as it was".
void tellRejected(muxoutput::OutputPlan& plan) {
    const std::string kept = muxoutput::keepRejected(plan);
    const std::string out =
        plan.given +
        (plan.way == muxoutput::OutputWay::Create ? " was not written" : " is left as it was");
    if (kept.empty()) {
        std::fprintf(stderr, "mp2mconfig: %s; the rejected stream was not kept\n", out.c_str());
    } else {
        std::fprintf(stderr, "mp2mconfig: %s; the rejected stream is kept as %s\n", out.c_str(),
                     kept.c_str());
    }
}

// ffmpeg's mpegts muxer cannot time raw H.264 with B-frames (it stops with "first pts and
// dts value must be set", or with pts = dts forced the pictures come out of order).
std::string rawH264Problem(const MuxCommand& command, const std::vector<std::string>& inputs) {
    // Program streams are exempt, because the limit lies in ffmpeg's transport stream muxer.
    if (command.route->packaging == muxcommand::Packaging::ProgramStream) {
        return {};
    }
    // The first offending input ends the search. The kind is tested before rawH264HasBFrames, so
    // inputs of other kinds are not examined for B-frames.
    for (const std::string& input : inputs) {
        if (muxcommand::inputKindOf(input) == muxcommand::InputKind::Video &&
            conformance::rawH264HasBFrames(input)) {
            return input + " is raw H.264 with B-frames, which carries no presentation times "
                           "that ffmpeg can mux into a transport stream; nothing was "
                           "multiplexed. Have the encoder write MP4 or Matroska (for example "
                           "ffmpeg ... -c:v libx264 video.mkv) and give that file as the "
                           "input, or encode without B-frames (x264 --bframes 0, ffmpeg "
                           "-bf 0)";
        }
    }
    return {};
}

// "; ffmpeg is installed and makes this type too: add --muxer ffmpeg", when it is so.
std::string otherRoute(const MuxerSettings& settings, const MuxArguments& arguments,
                       const MuxCommand& command) {
    // Builds the command for the opposite muxer from the same settings, inputs and output, without
    // running it, just to learn whether that route exists.
    const bool mplex = command.route->muxer == muxcommand::Muxer::Mplex;
    const MuxCommand other =
        muxcommand::buildMuxCommand(settings, mplex ? MuxerChoice::Ffmpeg : MuxerChoice::Mplex,
                                    arguments.inputs, arguments.output);
    // The order matters: route is read only after ok is known to be true. The muxers are compared
    // because the advice would be useless if the built command came back to the same program, and
    // the program must also be found on the path.
    if (!other.ok || other.route->muxer == command.route->muxer ||
        !programOnPath(other.arguments[0])) {
        return {};
    }
    return "; " + other.arguments[0] + " is installed and makes this type too: add --muxer " +
           other.arguments[0];
}

} // namespace

// Changes the command only when it is marked as needing a rate and an MPEG-1 input really is coded
// at a variable rate; otherwise it returns empty and leaves the arguments as they were. Call it
// once for each built command, since every successful call adds another -r pair.
std::string boundVariableRate(MuxCommand& command, const std::vector<std::string>& inputs,
                              bool tell) {
    if (!command.needsRateForVariableMpeg1) {
        return {};
    }
    uint64_t video = 0;
    size_t audio = 0;
    std::string variable;
    for (const std::string& input : inputs) {
        const muxcommand::InputKind kind = muxcommand::inputKindOf(input);
        conformance::VideoFacts header;
        if (kind == muxcommand::InputKind::Video &&
            conformance::readElementaryVideo(input, header) &&
            header.coding == conformance::VideoCoding::Mpeg1) {
            // A header bit rate of 0 is what marks the video as variable here. Only the first such
            // file is remembered, to be named in the messages.
            if (header.bitRate == 0 && variable.empty()) {
                variable = input;
            }
            // Every MPEG-1 video input is added, constant ones too, because the mux rate must
            // cover the whole multiplex. The larger of the measured peak and the header's rate is
            // taken, so neither can pull the bound down.
            const uint64_t peak = conformance::peakVideoBitRate(input, header.frameRateMilli);
            video += std::max<uint64_t>(peak, header.bitRate);
        } else if (kind == muxcommand::InputKind::Audio) {
            ++audio;
        }
    }
    // With constant rates only, no bound is needed and the sum is dropped.
    if (variable.empty()) {
        return {};
    }
    // A sum of zero means that neither a header nor a picture gave a rate, and a bound made from
    // audio alone would be too low.
    if (video == 0) {
        return variable + " is MPEG-1 video coded at a variable rate, and no picture of it "
                          "was found to bound its rate by; nothing was multiplexed. Set "
                          "user_mux_rate_bps, or use --muxer ffmpeg";
    }
    // No MPEG audio frame carries more than layer I's top rate; packs and packet headers
    // add a few per cent.
    const uint64_t audioBound = uint64_t{facts::mpegAudioBitrateKbps(true, 1, 14)} * 1000 * audio;
    // Adds 5 per cent, then rounds up to whole kbit/s so that the bound never falls below the sum.
    // With 8,448,000 bit/s in total, the 5 per cent gives 8,870,400, and adding 999 before
    // dividing by 1000 gives 8871. Multiplying before dividing keeps the integer precision.
    const uint64_t kbit = ((video + audioBound) * 105 / 100 + 999) / 1000;
    const std::string rate = std::to_string(kbit);
    // The pair goes in front of -o. If there were no -o, find would return end() and the pair
    // would be appended. The insertion invalidates the iterator and any pointer into the
    // arguments.
    auto output = std::find(command.arguments.begin(), command.arguments.end(), "-o");
    command.arguments.insert(output, {"-r", rate});
    if (tell) {
        std::fprintf(stderr,
                     "mp2mconfig: %s is MPEG-1 video coded at a variable rate; mplex bounds "
                     "the multiplex by its peak, %s kbit/s (-r %s)\n",
                     variable.c_str(), rate.c_str(), rate.c_str());
    }
    return {};
}

// Messages name arguments.output, the name the user gave, while the muxer writes to
// plan.muxerName() and the judgement reads plan.writtenName(). Keep the three apart when changing
// a step.
int runMux(const std::string& modulePath, const MuxArguments& arguments,
           const MuxerSettings& settings) {
    if (!muxerLibraryAccepts(modulePath, settings, "nothing was multiplexed")) {
        return EXIT_REFUSED;
    }
    // What would run, before anything is made: a refusal costs nothing.
    const MuxCommand planned =
        muxcommand::buildMuxCommand(settings, arguments.choice, arguments.inputs, "OUT");
    // The placeholder output name breaks a circle: planOutput needs the pieces flag from a
    // command, and the final command needs the name that planOutput chooses.
    if (!planned.ok) {
        std::fprintf(stderr, "mp2mconfig: %s\n", planned.problem.c_str());
        return EXIT_REFUSED;
    }
    // A copy, because boundVariableRate changes its command and planned is still needed below.
    // Both problems are worked out while the list is built, before the loop looks at either; this
    // is also where the user is told of the added rate.
    MuxCommand bounded = planned;
    for (const std::string& problem : {rawH264Problem(planned, arguments.inputs),
                                       boundVariableRate(bounded, arguments.inputs, true)}) {
        if (!problem.empty()) {
            std::fprintf(stderr, "mp2mconfig: %s\n", problem.c_str());
            return EXIT_REFUSED;
        }
    }
    muxoutput::OutputRequest request;
    request.output = arguments.output;
    request.inputs = arguments.inputs;
    request.settings = arguments.settings;
    request.force = arguments.force;
    request.pieces = planned.pieces;
    muxoutput::OutputPlan plan;
    // An empty string means success, and only then may plan be used.
    if (const std::string refused = muxoutput::planOutput(request, plan); !refused.empty()) {
        std::fprintf(stderr, "mp2mconfig: %s\n", refused.c_str());
        return EXIT_FILE_FAILED;
    }
    MuxCommand command =
        muxcommand::buildMuxCommand(settings, arguments.choice, arguments.inputs, plan.muxerName());
    // Tested again because this is a new command with another output name, and its route is used
    // from here on.
    if (!command.ok) {
        std::fprintf(stderr, "mp2mconfig: %s\n", command.problem.c_str());
        return EXIT_REFUSED;
    }
    // The rebuilt command lacks the -r added to the trial copy, so it is added again. The result
    // can be dropped because the same inputs passed above, and tell is false so that the notice is
    // not printed twice.
    boundVariableRate(command, arguments.inputs, false);
    printWarnings(command);

    // Points into command.arguments, so it must be taken after boundVariableRate has inserted its
    // pair, and the vector must not change while program is in use.
    const char* program = command.arguments[0].c_str();
    MuxerRunOptions options;
    options.inputs = arguments.inputs;
    options.progress = platform::standardErrorIsTerminal();
    // A negative descriptor means that the scratch has none open, so only a real one is listed for
    // runMuxer to keep.
    if (plan.scratch.descriptor() >= 0) {
        options.keptDescriptors.push_back(plan.scratch.descriptor());
    }
    const MuxerRun run = runMuxer(command.arguments, options);
    if (!run.started) {
        // A program that was not found gets advice on installing it, or on the other muxer if that
        // one is present. Other start failures give the system's reason but share the exit code.
        if (run.startError == ENOENT) {
            std::fprintf(stderr,
                         "mp2mconfig: %s is not installed; it comes with the Debian package %s "
                         "(apt-get install %s)%s\n",
                         program, muxcommand::muxerPackage(command.route->muxer),
                         muxcommand::muxerPackage(command.route->muxer),
                         otherRoute(settings, arguments, command).c_str());
            return EXIT_NOT_INSTALLED;
        }
        std::fprintf(stderr, "mp2mconfig: cannot start %s: %s\n", program,
                     std::strerror(run.startError));
        return EXIT_NOT_INSTALLED;
    }
    // Tested before the exit code, so that a run the user stopped is not reported as a failure of
    // the muxer.
    if (run.interrupted) {
        std::fprintf(stderr, "mp2mconfig: interrupted%s; %s not written\n",
                     run.killed ? (std::string(" (") + program +
                                   " did not stop within the grace and was killed)")
                                      .c_str()
                                : "",
                     arguments.output.c_str());
        return EXIT_INTERRUPTED;
    }
    // The muxer's own exit code is passed on to the caller unchanged. The notes follow the
    // message, which ends in a colon to introduce them.
    if (run.exitCode != 0) {
        std::fprintf(stderr, "mp2mconfig: %s failed with exit code %d; %s not written:\n", program,
                     run.exitCode, arguments.output.c_str());
        printMuxerNotes(program, run.notes);
        return run.exitCode;
    }
    printMuxerNotes(program, run.notes);
    // Exit code 0 is not proof of a usable stream: the muxer may have finished and still have
    // reported an invalid stream or a buffer under-run.
    if (brokenByMuxer(run.notes)) {
        std::fprintf(stderr,
                     "mp2mconfig: %s calls the stream it wrote broken (see above); it "
                     "is not used\n",
                     program);
        tellRejected(plan);
        return EXIT_MUXER_INVALID;
    }
    Judgement judgement =
        judgeStream(modulePath, plan.writtenName(), arguments.output, settings, command);
    // Printed for accepted streams as well, since the list can hold warnings, and on standard
    // error, so that JSON on standard output stays whole.
    for (const std::string& problem : judgement.problems) {
        std::fprintf(stderr, "mp2mconfig: %s\n", problem.c_str());
    }
    if (!judgement.good) {
        tellRejected(plan);
        if (arguments.json) {
            printMuxJson(arguments, command, settings.mplex_type, judgement, EXIT_NOT_ASKED_TYPE);
        }
        return EXIT_NOT_ASKED_TYPE;
    }
    // The stream goes to its real place only here, after all checks. placed receives the names of
    // the files made, which are more than one when the stream was cut into pieces.
    std::vector<std::string> placed;
    if (const std::string failed = muxoutput::placeOutput(plan, placed); !failed.empty()) {
        std::fprintf(stderr, "mp2mconfig: %s\n", failed.c_str());
        return EXIT_FILE_FAILED;
    }
    // Must come before printMuxJson, which takes its "written" list from here.
    judgement.written = placed;
    if (arguments.json) {
        printMuxJson(arguments, command, settings.mplex_type, judgement, EXIT_OK);
        return EXIT_OK;
    }
    for (const std::string& line : judgement.lines) {
        printOut("%s\n", line.c_str());
    }
    if (plan.pieces) {
        // The count picks the plural: one piece reads "1 numbered file:", two read "2 numbered
        // files:", and the names follow on the same line.
        printOut("%s: cut at max_file_size into %zu numbered file%s:", arguments.output.c_str(),
                 placed.size(), placed.size() == 1 ? "" : "s");
        for (const std::string& piece : placed) {
            printOut(" %s", piece.c_str());
        }
        printOut("\n");
    }
    return EXIT_OK;
}
