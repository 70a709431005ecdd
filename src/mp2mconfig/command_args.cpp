#include "command_args.h"

#include "command_mux.h"
#include "companion_libraries.h"
#include "exit_codes.h"
#include "json_writer.h"
#include "program_output.h"

#include <cstdio>

namespace {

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

} // namespace

int printMuxArgs(const std::string& modulePath, const MuxArguments& arguments,
                 const MuxerSettings& settings) {
    // What mux refuses, args refuses too: a command line for settings that cannot be muxed
    // would only mislead.
    if (!muxerLibraryAccepts(modulePath, settings, "mux would not run a muxer for them")) {
        return EXIT_REFUSED;
    }
    const std::vector<std::string> inputs =
        arguments.inputs.empty() ? std::vector<std::string>{"INPUT"} : arguments.inputs;
    muxcommand::MuxCommand command = muxcommand::buildMuxCommand(
        settings, arguments.choice, inputs,
        arguments.output.empty() ? std::string("OUT") : arguments.output);
    if (!command.ok) {
        std::fprintf(stderr, "mp2mconfig: %s\n", command.problem.c_str());
        return EXIT_REFUSED;
    }
    const std::string unbounded = boundVariableRate(command, arguments.inputs, false);
    if (!unbounded.empty()) {
        std::fprintf(stderr, "mp2mconfig: %s\n", unbounded.c_str());
        return EXIT_REFUSED;
    }
    if (arguments.json) {
        JsonWriter json;
        json.beginObject();
        json.key("settings").string(arguments.settings);
        json.key("muxer").string(command.arguments[0]);
        json.key("arguments").beginArray();
        for (const std::string& argument : command.arguments) {
            json.string(argument);
        }
        json.endArray();
        json.key("warnings").beginArray();
        for (const std::string& warning : command.warnings) {
            json.string(warning);
        }
        json.endArray();
        json.endObject();
        writeOut(json.text());
        return EXIT_OK;
    }
    std::string line;
    for (const std::string& argument : command.arguments) {
        line += (line.empty() ? "" : " ") + shellQuoted(argument);
    }
    printOut("%s\n", line.c_str());
    for (const std::string& warning : command.warnings) {
        std::fprintf(stderr, "mp2mconfig: warning: %s\n", warning.c_str());
    }
    return EXIT_OK;
}
