#include "command_mux.h"

#include "companion_libraries.h"
#include "module_client.h"
#include "muxer_process.h"

#include "facts/multiplex_types.h"
#include "muxcommand/mux_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

struct MuxArguments {
    std::string modulePath;
    std::string command;
    std::string settings;
    std::string output;
    MuxerChoice choice = MuxerChoice::Preferred;
    std::vector<std::string> inputs;
    bool help = false;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "mp2mconfig: %s\nTry 'mp2mconfig --help'.\n", message.c_str());
    return MUX_USAGE;
}

// The command word, past the options that may come before it; empty when there is
// none or when help is asked.
size_t findCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--module") {
            ++i;
            continue;
        }
        if (word.size() > 1 && word[0] == '-') {
            return 0;
        }
        return static_cast<size_t>(i);
    }
    return 0;
}

std::string parse(int argc, char** argv, size_t commandAt, MuxArguments& arguments) {
    for (size_t i = 1; i < commandAt; ++i) {
        if (std::strcmp(argv[i], "--module") == 0) {
            if (i + 1 >= commandAt) {
                return "option --module needs a value";
            }
            arguments.modulePath = argv[++i];
        }
    }
    arguments.command = argv[commandAt];
    bool optionsEnded = false;
    for (int i = static_cast<int>(commandAt) + 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool option = !optionsEnded && word.size() > 1 && word[0] == '-';
        if (option && (word == "-h" || word == "--help")) {
            arguments.help = true;
            return {};
        } else if (option && word == "--") {
            optionsEnded = true;
        } else if (option && (word == "-o" || word == "--output" || word == "--muxer")) {
            if (i + 1 >= argc) {
                return "option " + word + " needs a value";
            }
            const std::string value = argv[++i];
            if (word == "--muxer") {
                if (value == "mplex") {
                    arguments.choice = MuxerChoice::Mplex;
                } else if (value == "ffmpeg") {
                    arguments.choice = MuxerChoice::Ffmpeg;
                } else {
                    return "--muxer is mplex or ffmpeg, not '" + value + "'";
                }
            } else if (!arguments.output.empty()) {
                return "only one output (-o) can be given";
            } else {
                arguments.output = value;
            }
        } else if (option) {
            return "unknown option " + word + " (put -- before file names that begin with -)";
        } else if (arguments.settings.empty()) {
            arguments.settings = word;
        } else {
            arguments.inputs.push_back(word);
        }
    }
    if (arguments.settings.empty()) {
        return "'" + arguments.command + "' needs a settings file";
    }
    if (arguments.command == "mux" && arguments.output.empty()) {
        return "'mux' needs an output file (-o OUT)";
    }
    if (arguments.command == "mux" && arguments.inputs.empty()) {
        return "'mux' needs at least one input stream";
    }
    return {};
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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

bool sameFile(const struct stat& a, const std::string& path) {
    struct stat b;
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Refuses an output that would replace one of the files the mux reads.
bool outputIsSafe(const MuxArguments& arguments) {
    struct stat status;
    if (stat(arguments.output.c_str(), &status) != 0) {
        return true;
    }
    if (S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "mp2mconfig: %s is a directory\n", arguments.output.c_str());
        return false;
    }
    for (const std::string& input : arguments.inputs) {
        if (sameFile(status, input)) {
            std::fprintf(stderr, "mp2mconfig: the output %s is also an input\n",
                         arguments.output.c_str());
            return false;
        }
    }
    if (sameFile(status, arguments.settings)) {
        std::fprintf(stderr, "mp2mconfig: the output %s is the settings file\n",
                     arguments.output.c_str());
        return false;
    }
    return true;
}

// A fresh name beside the output, in the same file system, so that the final
// rename is atomic. Empty when none can be made.
std::string makeTemporaryBeside(const std::string& output) {
    const size_t slash = output.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? output : output.substr(slash + 1);
    std::string pattern = directory + "." + base + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        return {};
    }
    // mkstemp creates 0600; the finished stream gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    return name.data();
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

int reportRecognition(const std::string& moduleDirectory, const MuxArguments& arguments,
                      const MuxerSettings& settings, const MuxCommand& command) {
    const Recognition recognition = recogniseStream(moduleDirectory, arguments.output);
    const int32_t asked = settings.mplex_type;
    if (!recognition.library) {
        std::fprintf(stderr,
                     "mp2mconfig: %s written; no stream-info library (ov_mfimport) to "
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

int runMux(const std::string& moduleDirectory, const MuxArguments& arguments,
           const MuxerSettings& settings) {
    switch (checkWithMuxerLibrary(moduleDirectory, settings)) {
    case CheckOutcome::Refused:
        std::fprintf(stderr, "mp2mconfig: the muxer library refuses these settings; nothing "
                             "was multiplexed\n");
        return MUX_REFUSED;
    case CheckOutcome::NoLibrary:
        std::fprintf(stderr, "mp2mconfig: warning: no muxer library (ov_mux_mp2) beside the "
                             "module; the settings go unchecked\n");
        break;
    case CheckOutcome::Passed:
        break;
    }
    if (!outputIsSafe(arguments)) {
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
        unlink(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: %s\n", command.problem.c_str());
        return MUX_REFUSED;
    }
    printWarnings(command);

    const char* program = command.arguments[0].c_str();
    const MuxerRun run = runMuxer(command.arguments, arguments.inputs, isatty(STDERR_FILENO));
    if (!run.started) {
        unlink(temporary.c_str());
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
        unlink(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: interrupted; %s not written\n", arguments.output.c_str());
        return MUX_INTERRUPTED;
    }
    if (run.exitCode != 0) {
        unlink(temporary.c_str());
        std::fprintf(stderr, "mp2mconfig: %s failed with exit code %d; %s not written:\n", program,
                     run.exitCode, arguments.output.c_str());
        printMuxerOutput(run.output, true);
        return run.exitCode;
    }
    printMuxerOutput(run.output, true);
    if (rename(temporary.c_str(), arguments.output.c_str()) != 0) {
        std::fprintf(stderr, "mp2mconfig: cannot rename the finished stream to %s: %s\n",
                     arguments.output.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return MUX_FILE_FAILED;
    }
    return reportRecognition(moduleDirectory, arguments, settings, command);
}

} // namespace

bool runMuxCommands(int argc, char** argv, int& exitCode) {
    const size_t commandAt = findCommand(argc, argv);
    if (commandAt == 0) {
        return false;
    }
    const std::string command = argv[commandAt];
    if (command != "args" && command != "mux") {
        return false;
    }

    MuxArguments arguments;
    const std::string problem = parse(argc, argv, commandAt, arguments);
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
    exitCode = runMux(directoryOf(modulePath), arguments, settings);
    return true;
}
