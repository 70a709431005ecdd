#include "command_mux.h"

#include "companion_libraries.h"
#include "module_client.h"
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

const char muxCommandsUsage[] =
    "\n"
    "Multiplexing with mplex (mjpegtools) or ffmpeg:\n"
    "  args SETTINGS [--muxer mplex|ffmpeg] [-o OUT] [INPUT...]\n"
    "                         print the muxer command line that mux would run, quoted\n"
    "                         for a shell, and the fields that muxer does not honour\n"
    "  mux SETTINGS [--muxer mplex|ffmpeg] -o OUT INPUT...\n"
    "                         check the settings with the muxer library, multiplex the\n"
    "                         elementary streams INPUT into OUT with mplex or ffmpeg, and\n"
    "                         say what the stream-info library recognises in OUT;\n"
    "                         SETTINGS is a .cfg/.ini file or an MPEG file to match\n"
    "\n"
    "mux also exits with 6 when the settings are refused or no muxer makes their type,\n"
    "7 when OUT is not recognised as the type asked for, 127 when the muxer is not\n"
    "installed, 130 when interrupted, and with the muxer's own exit code when it fails.\n";

namespace {

enum MuxExit {
    MUX_OK = 0,
    MUX_USAGE = 1,
    MUX_NO_MODULE = 2,
    MUX_FILE_FAILED = 3,
    MUX_REFUSED = 6,
    MUX_NOT_ASKED_TYPE = 7,
    MUX_INTERRUPTED = 130,
    MUX_NOT_INSTALLED = 127,
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "mp2mconfig: %s\nTry 'mp2mconfig --help'.\n", message.c_str());
    return MUX_USAGE;
}

// A word as a POSIX shell reads it back.
std::string shellQuoted(const std::string& word) {
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"
                               "UVWXYZ0123456789+-_./:=%,@") == std::string::npos) {
        return word;
    }
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string typeLabel(int32_t type) {
    const char* name = facts::multiplexTypeName(type);
    return std::to_string(type) + (name ? std::string(" (") + name + ")" : std::string());
}

bool loadSettings(const ModuleClient& module, const std::string& path, MuxerSettings& settings) {
    if (module.load(&settings, path.c_str()) == 0) {
        return true;
    }
    std::fprintf(stderr,
                 "mp2mconfig: cannot load settings from %s (missing or unreadable, not a "
                 ".cfg/.ini or MPEG file, or no stream-info library for MPEG files)\n",
                 path.c_str());
    return false;
}

void printWarnings(const MuxCommand& command) {
    for (const std::string& warning : command.warnings) {
        std::fprintf(stderr, "mp2mconfig: warning: %s\n", warning.c_str());
    }
}

int printArgs(const MuxCommand& command) {
    std::string line;
    for (const std::string& argument : command.arguments) {
        line += (line.empty() ? "" : " ") + shellQuoted(argument);
    }
    std::printf("%s\n", line.c_str());
    printWarnings(command);
    return MUX_OK;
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

int reportRecognition(const std::string& modulePath, const MuxArguments& arguments,
                      const MuxerSettings& settings, const MuxCommand& command) {
    const Recognition recognition = recogniseStream(modulePath, arguments.output);
    const int32_t asked = settings.mplex_type;
    if (!recognition.library) {
        std::fprintf(stderr,
                     "mp2mconfig: %s written; no stream-info library (" MP2M_STREAM_INFO_BASENAME
                     ") to "
                     "recognise it\n",
                     arguments.output.c_str());
        return MUX_OK;
    }
    if (!recognition.recognised) {
        std::fprintf(stderr, "mp2mconfig: %s written, but not recognised as an MPEG stream\n",
                     arguments.output.c_str());
        return MUX_NOT_ASKED_TYPE;
    }
    const std::string found = typeLabel(recognition.type);
    if (recognition.type == asked) {
        std::printf("%s: recognised as multiplex type %s, as asked\n", arguments.output.c_str(),
                    found.c_str());
        return MUX_OK;
    }
    if (recognition.type == command.route->readsBackAs) {
        std::printf("%s: recognised as multiplex type %s, which is how every %s stream reads "
                    "back: nothing in it tells the two apart\n",
                    arguments.output.c_str(), found.c_str(), typeLabel(asked).c_str());
        return MUX_OK;
    }
    std::printf("%s: recognised as multiplex type %s, not %s as asked; that type needs %s\n",
                arguments.output.c_str(), found.c_str(), typeLabel(asked).c_str(),
                command.route->inputNote);
    return MUX_NOT_ASKED_TYPE;
}

int runMux(const std::string& modulePath, const MuxArguments& arguments,
           const MuxerSettings& settings) {
    switch (checkWithMuxerLibrary(modulePath, settings)) {
    case CheckOutcome::Refused:
        std::fprintf(stderr, "mp2mconfig: the muxer library refuses these settings; nothing "
                             "was multiplexed\n");
        return MUX_REFUSED;
    case CheckOutcome::NoLibrary:
        std::fprintf(stderr,
                     "mp2mconfig: warning: no muxer library (" MP2M_MUXER_BASENAME ") beside the "
                     "module; the settings go unchecked\n");
        break;
    case CheckOutcome::Passed:
        break;
    }
    if (!outputIsSafe(arguments.output, arguments.inputs, arguments.settings)) {
        return MUX_FILE_FAILED;
    }
    const std::string temporary = makeTemporaryBeside(arguments.output);
    if (temporary.empty()) {
        std::fprintf(stderr, "mp2mconfig: cannot create a file beside %s: %s\n",
                     arguments.output.c_str(), std::strerror(errno));
        return MUX_FILE_FAILED;
    }
    const MuxCommand command =
        muxcommand::buildMuxCommand(settings, arguments.choice, arguments.inputs, temporary);
    if (!command.ok) {
        platform::removeFile(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: %s\n", command.problem.c_str());
        return MUX_REFUSED;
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
            return MUX_NOT_INSTALLED;
        }
        std::fprintf(stderr, "mp2mconfig: cannot start %s: %s\n", program,
                     std::strerror(run.startError));
        return MUX_NOT_INSTALLED;
    }
    if (run.interrupted) {
        platform::removeFile(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: interrupted; %s not written\n", arguments.output.c_str());
        return MUX_INTERRUPTED;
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
        return MUX_FILE_FAILED;
    }
    return reportRecognition(modulePath, arguments, settings, command);
}

} // namespace

bool runMuxCommands(int argc, char** argv, int& exitCode) {
    const size_t commandAt = findMuxCommand(argc, argv);
    if (commandAt == 0) {
        return false;
    }
    const std::string command = argv[commandAt];
    if (command != "args" && command != "mux") {
        return false;
    }

    MuxArguments arguments;
    const std::string problem = parseMuxArguments(argc, argv, commandAt, arguments);
    if (problem.empty() && arguments.help) {
        std::fputs(muxCommandsUsage, stdout);
        exitCode = MUX_OK;
        return true;
    }
    if (!problem.empty()) {
        exitCode = usageError(problem);
        return true;
    }
    const std::string modulePath = findModulePath(arguments.modulePath);
    ModuleClient module;
    std::string error;
    if (!module.open(modulePath, error)) {
        std::fprintf(stderr, "mp2mconfig: %s\n", error.c_str());
        exitCode = MUX_NO_MODULE;
        return true;
    }
    MuxerSettings settings = {};
    if (!loadSettings(module, arguments.settings, settings)) {
        exitCode = MUX_FILE_FAILED;
        return true;
    }
    if (command == "args") {
        const std::vector<std::string> inputs =
            arguments.inputs.empty() ? std::vector<std::string>{"INPUT"} : arguments.inputs;
        const MuxCommand built = muxcommand::buildMuxCommand(
            settings, arguments.choice, inputs,
            arguments.output.empty() ? std::string("OUT") : arguments.output);
        if (!built.ok) {
            std::fprintf(stderr, "mp2mconfig: %s\n", built.problem.c_str());
            exitCode = MUX_REFUSED;
            return true;
        }
        exitCode = printArgs(built);
        return true;
    }
    exitCode = runMux(modulePath, arguments, settings);
    return true;
}
