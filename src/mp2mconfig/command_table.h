// The commands of mp2mconfig, their options and operands, and the exit codes: one table
// that the parser, --help, the manual page and the bash completion are all made from.
#ifndef MP2MCONFIG_COMMAND_TABLE_H
#define MP2MCONFIG_COMMAND_TABLE_H

#include <cstddef>
#include <string>
#include <vector>

enum class CommandId { Info, Show, Check, Probe, Convert, Edit, Args, Mux, Conform, Help };

enum class OptionId { Module, Json, Help, Flags, Type, Muxer, Output, FilesFrom, Force };

// What a word on the command line names, for the completion.
enum class WordKind {
    Nothing,    // no completion
    Settings,   // a settings file or an MPEG file the module analyses
    ConfigFile, // .cfg or .ini
    MpegFile,   // an MPEG file the module analyses
    StreamFile, // an MPEG file or an elementary stream
    Elementary, // an elementary stream (a muxer's input)
    Library,    // a shared library
    AnyFile,    // any file
    MplexType,  // a multiplex type number
    Command,    // a command name
};

struct OptionSpec {
    OptionId id;
    const char* longName; // with its leading "--"
    char shortName;       // 'o' for -o, or 0
    const char* value;    // the value's name in the synopsis, or null for a flag
    const char* choices;  // the values allowed, separated by blanks, or null for any
    WordKind valueKind;
    bool global; // taken before or after any command
    const char* help;
};

struct CommandSpec {
    CommandId id;
    const char* name;
    // The operands as the synopsis shows them, e.g. "IN OUT", "FILE...".
    const char* operands;
    // What each operand position names; the last one repeats when many are taken.
    std::vector<WordKind> operandKinds;
    size_t minOperands; // files named in --files-from count too
    size_t maxOperands; // manyOperands for no limit
    // The command's own options, besides the global ones.
    std::vector<OptionId> options;
    bool json;           // whether it prints something that --json turns into JSON
    const char* summary; // one line for --help
    const char* help;    // the paragraph of --help and the manual page
};

constexpr size_t manyOperands = static_cast<size_t>(-1);

const std::vector<OptionSpec>& optionTable();
const std::vector<CommandSpec>& commandTable();

const OptionSpec& optionSpec(OptionId id);
const CommandSpec* findCommand(const std::string& name);
bool commandTakes(const CommandSpec& command, OptionId option);

// The command's synopsis: name, its own options and its operands.
std::string commandSynopsis(const CommandSpec& command);
// The option as the synopsis shows it: "--output OUT", "--muxer mplex|ffmpeg".
std::string optionSynopsis(const OptionSpec& option);
// Its value alone: "OUT", "mplex|ffmpeg".
std::string optionValueSynopsis(const OptionSpec& option);

#endif
