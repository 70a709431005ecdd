#include "mux_arguments.h"

#include <cstring>

using muxcommand::MuxerChoice;

size_t findMuxCommand(int argc, char** argv) {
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

std::string parseMuxArguments(int argc, char** argv, size_t commandAt, MuxArguments& arguments) {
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
        } else if (option && word == "--force") {
            arguments.force = true;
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
