#include "command_mux.h"

#include "companion_libraries.h"
#include "exit_codes.h"
#include "json_writer.h"
#include "mux_arguments.h"
#include "muxer_process.h"
#include "output_file.h"

#include "facts/multiplex_types.h"
#include "muxcommand/mux_command.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/save_steps.h"

#include <mp2m/mp2m_companion.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using muxcommand::MuxCommand;
using muxcommand::MuxerChoice;

namespace {

std::string typeLabel(int32_t type) {
    const char* name = facts::multiplexTypeName(type);
    return std::to_string(type) + (name ? std::string(" (") + name + ")" : std::string());
}

void printWarnings(const MuxCommand& command) {
    for (const std::string& warning : command.warnings) {
        std::fprintf(stderr, "mp2mconfig: warning: %s\n", warning.c_str());
    }
}

// The muxer's messages without its progress chatter.
void printMuxerOutput(const std::string& output, bool onlyProblems) {
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        const bool chatter = line.find("INFO:") != std::string::npos || line.empty();
        if (!onlyProblems || !chatter) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
}

// --json: one line about the stream written.
void printMuxJson(const MuxArguments& arguments, const MuxCommand& command, int32_t asked,
                  const Recognition& recognition, const std::string& verdict, int code) {
    JsonWriter json;
    json.beginObject();
    json.key("output").string(arguments.output);
    json.key("muxer").string(command.arguments[0]);
    json.key("asked_type").number(asked);
    json.key("recognised_type");
    if (recognition.recognised) {
        json.number(recognition.type);
    } else {
        json.null();
    }
    json.key("verdict").string(verdict);
    json.key("exit_code").number(code);
    json.endObject();
    std::fputs(json.text().c_str(), stdout);
}

int reportRecognition(const std::string& modulePath, const MuxArguments& arguments,
                      const MuxerSettings& settings, const MuxCommand& command) {
    const Recognition recognition = recogniseStream(modulePath, arguments.output);
    const int32_t asked = settings.mplex_type;
    std::string verdict;
    int code = EXIT_OK;
    const std::string found = typeLabel(recognition.type);
    if (!recognition.library) {
        verdict = arguments.output + " written; no stream-info library (" MP2M_STREAM_INFO_BASENAME
                                     ") to recognise it";
    } else if (!recognition.recognised) {
        verdict = arguments.output + " written, but not recognised as an MPEG stream";
        code = EXIT_NOT_ASKED_TYPE;
    } else if (recognition.type == asked) {
        verdict = arguments.output + ": recognised as multiplex type " + found + ", as asked";
    } else if (recognition.type == command.route->readsBackAs) {
        verdict = arguments.output + ": recognised as multiplex type " + found +
                  ", which is how every " + typeLabel(asked) +
                  " stream reads back: nothing in it tells the two apart";
    } else {
        verdict = arguments.output + ": recognised as multiplex type " + found + ", not " +
                  typeLabel(asked) + " as asked; that type needs " + command.route->inputNote;
        code = EXIT_NOT_ASKED_TYPE;
    }
    if (arguments.json) {
        printMuxJson(arguments, command, asked, recognition, verdict, code);
    } else if (recognition.library && recognition.recognised) {
        std::printf("%s\n", verdict.c_str());
    } else {
        std::fprintf(stderr, "mp2mconfig: %s\n", verdict.c_str());
    }
    return code;
}

} // namespace

int runMux(const std::string& modulePath, const MuxArguments& arguments,
           const MuxerSettings& settings) {
    if (!muxerLibraryAccepts(modulePath, settings, "nothing was multiplexed")) {
        return EXIT_REFUSED;
    }
    if (!outputIsSafe(arguments.output, arguments.inputs, arguments.settings)) {
        return EXIT_FILE_FAILED;
    }
    const std::string temporary = makeTemporaryBeside(arguments.output);
    if (temporary.empty()) {
        std::fprintf(stderr, "mp2mconfig: cannot create a file beside %s: %s\n",
                     arguments.output.c_str(), std::strerror(errno));
        return EXIT_FILE_FAILED;
    }
    const MuxCommand command =
        muxcommand::buildMuxCommand(settings, arguments.choice, arguments.inputs, temporary);
    if (!command.ok) {
        platform::removeFile(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: %s\n", command.problem.c_str());
        return EXIT_REFUSED;
    }
    printWarnings(command);

    const char* program = command.arguments[0].c_str();
    const MuxerRun run =
        runMuxer(command.arguments, arguments.inputs, platform::standardErrorIsTerminal());
    if (!run.started) {
        platform::removeFile(temporary.c_str());
        if (run.startError == ENOENT) {
            std::fprintf(stderr,
                         "mp2mconfig: %s is not installed; it comes with the Debian package %s "
                         "(apt-get install %s)\n",
                         program, muxcommand::muxerPackage(command.route->muxer),
                         muxcommand::muxerPackage(command.route->muxer));
            return EXIT_NOT_INSTALLED;
        }
        std::fprintf(stderr, "mp2mconfig: cannot start %s: %s\n", program,
                     std::strerror(run.startError));
        return EXIT_NOT_INSTALLED;
    }
    if (run.interrupted) {
        platform::removeFile(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: interrupted; %s not written\n", arguments.output.c_str());
        return EXIT_INTERRUPTED;
    }
    if (run.exitCode != 0) {
        platform::removeFile(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: %s failed with exit code %d; %s not written:\n", program,
                     run.exitCode, arguments.output.c_str());
        printMuxerOutput(run.output, true);
        return run.exitCode;
    }
    printMuxerOutput(run.output, true);
    if (platform::replaceFile(temporary.c_str(), arguments.output.c_str()) != 0) {
        std::fprintf(stderr, "mp2mconfig: cannot rename the finished stream to %s: %s\n",
                     arguments.output.c_str(), std::strerror(errno));
        platform::removeFile(temporary.c_str());
        return EXIT_FILE_FAILED;
    }
    return reportRecognition(modulePath, arguments, settings, command);
}
