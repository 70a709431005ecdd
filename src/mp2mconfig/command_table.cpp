/*
 * Holds the options and commands as two constant tables and answers questions about them: finding
 * a row, telling whether a command takes an option, and composing the synopsis texts. Commands
 * refer to options by OptionId, and optionSpec turns the id back into its row, so an option's name
 * and value are written down once. The tables are built at program start and do not change
 * afterwards, so references and pointers to their rows stay valid while the program runs. They
 * must not be consulted from another source file's static initialisers, which may run before the
 * tables exist.
 */
#include "command_table.h"

namespace {

using W = WordKind;
using O = OptionId;

// Each row is positional: id, long name, short letter or 0, value word or null for a plain switch,
// choices separated by spaces or null, kind of value, global or not, and help text. Every OptionId
// needs a row here, because optionSpec falls back to the first one. The help repeats defaults that
// are set in command_line.h: the flags 0x1, 0x10 and 0x40 add up to 0x51, so a changed default
// must be changed in both places.
const std::vector<OptionSpec> options = {
    {O::Module, "--module", 0, "PATH", nullptr, W::Library, true,
     "the module library to use; otherwise $MP2M_MODULE, else gui_mp2m.so beside this "
     "program, else the installed one"},
    {O::Json, "--json", 0, nullptr, nullptr, W::Nothing, true,
     "print JSON instead of text: one document, or one line per file"},
    {O::Help, "--help", 'h', nullptr, nullptr, W::Nothing, true,
     "print the commands and options, or a command's own help"},
    {O::Flags, "--flags", 0, "HEX", nullptr, W::Nothing, false,
     "the dialog flags, hexadecimal (0x1 option pages, 0x10 load and save buttons, 0x20 no "
     "initial check, 0x40 coloured messages, 0x1000 no banner, 0x2000 preset locked); "
     "default 0x51"},
    {O::Type, "--type", 0, "N", nullptr, W::MplexType, false,
     "the preset of multiplex type N (the muxer library's defaults, else the module's own) "
     "in place of a settings file; for edit, the type a new file starts as (default 4, "
     "MPEG-2 DVD)"},
    {O::Muxer, "--muxer", 0, "NAME", "mplex ffmpeg", W::Nothing, false,
     "the multiplexer to run, mplex or ffmpeg, where the type has both routes"},
    {O::Output, "--output", 'o', "OUT", nullptr, W::MpegFile, false, "the stream to write"},
    {O::FilesFrom, "--files-from", 0, "LIST", nullptr, W::AnyFile, false,
     "also take the files named in LIST, one a line ('-' reads standard input)"},
    {O::Force, "--force", 0, nullptr, nullptr, W::Nothing, false,
     "let OUT be a settings file (.cfg, .ini, or one that starts with [MP2M Settings])"},
};

// The two numbers in each row are the smallest and largest operand count: convert takes exactly 2,
// help 0 or 1, and manyOperands stands for no fixed upper limit. The option list holds only the
// command's own options, since global ones are accepted everywhere, and its order is the order
// shown in the synopsis. The short text and the long help describe the same behaviour and should
// be changed together.
const std::vector<CommandSpec> commands = {
    {CommandId::Info,
     "info",
     "",
     {},
     0,
     0,
     {},
     true,
     "print the module's name, version and platform",
     "Print the module's name, version and platform."},
    {CommandId::Show,
     "show",
     "FILE...",
     {W::Settings},
     1,
     manyOperands,
     {O::FilesFrom, O::Type},
     true,
     "print the settings that each FILE loads into, as config text",
     "Print the settings that each FILE loads into, as config text, the preset name beside "
     "mplex_type. A settings file loads over the preset of the type it names (a file that "
     "holds only mplex_type = 4 is a DVD), and every key the file does not give is marked "
     "'from the preset'; --type N prints the preset of type N. FILE is a .cfg or .ini file or an "
     "MPEG file (.m2p .m2t .mp2 .mpeg .mpg "
     ".trp .ts .ifo .m2ts .mts .vob .dat) analysed by the stream-info library. The module is "
     "loaded once for all files; the exit code is the worst of the files' results."},
    {CommandId::Check,
     "check",
     "FILE",
     {W::ConfigFile},
     1,
     1,
     {},
     true,
     "report what in a settings file the module reads otherwise than written",
     "Read the settings file FILE (.cfg or .ini) as the module reads it and report, each "
     "with its line number: keys in the settings section that the module does not know "
     "(with the nearest known key as a suggestion), values that are not read whole (2048x "
     "reads as 2048) or are out of range and clamped, keys given twice (the first is read), "
     "and settings keys placed before any section. Keys the file lacks are listed as "
     "information: they take the values of the preset of the file's type. Then the muxer "
     "library (ov_mux_mp2.so beside the module) checks the record the file loads into over "
     "that preset, and its errors, warnings and information follow. The exit code tells the "
     "result."},
    {CommandId::Probe,
     "probe",
     "FILE...",
     {W::StreamFile},
     1,
     manyOperands,
     {O::FilesFrom},
     true,
     "what the stream-info library finds in MPEG files, and why",
     "Show what the stream-info library (ov_mfimport.so beside the module) finds in each "
     "FILE: stream kind and sub-type, container, pack or packet size and where the first one "
     "starts, mux rate, video coding, size, frame rate, bit rate, profile and level, audio "
     "coding, the evidence that decided the answer (for example DVD-Video navigation packs), "
     "how many bytes were read, and the multiplex type the module derives from it. The "
     "libraries are loaded once for all files; the exit code is the worst of the files' "
     "results."},
    {CommandId::Convert,
     "convert",
     "IN OUT",
     {W::Settings, W::ConfigFile},
     2,
     2,
     {O::Type},
     false,
     "load IN and save its settings into OUT",
     "Load IN (as for show; or the preset of --type N in its place) and save the settings "
     "into OUT (.cfg or .ini), merged into OUT when it exists."},
    {CommandId::Edit,
     "edit",
     "FILE",
     {W::ConfigFile},
     1,
     1,
     {O::Flags, O::Type},
     false,
     "open the settings dialog on FILE and save it when accepted",
     "Open the settings dialog on FILE (.cfg or .ini) and save FILE when the dialog is "
     "accepted. The dialog opens on the preset of the file's type with the file loaded over "
     "it; a FILE that does not exist yet starts as the preset of --type N."},
    {CommandId::Args,
     "args",
     "SETTINGS [INPUT...]",
     {W::Settings, W::Elementary},
     1,
     manyOperands,
     {O::Muxer, O::Output, O::Type},
     true,
     "print the muxer command line that mux would run",
     "Print the command line of mplex(1) or ffmpeg(1) that mux would run for the settings, "
     "quoted for a shell, and the fields that muxer does not honour. It runs the muxer "
     "library's check first and refuses what mux refuses."},
    {CommandId::Mux,
     "mux",
     "SETTINGS INPUT...",
     {W::Settings, W::Elementary},
     2,
     manyOperands,
     {O::Muxer, O::Output, O::Type, O::Force},
     true,
     "multiplex elementary streams with mplex or ffmpeg",
     "Check the settings with the muxer library, multiplex the elementary streams INPUT into "
     "OUT (--output, required) with mplex or ffmpeg, and judge the result before it goes to "
     "OUT: the stream-info library must recognise the type asked for and the stream must "
     "keep its type's rules (as conform checks them); a stream the muxer calls invalid "
     "fails too. Only then is OUT replaced whole (mode and owner kept), written over in "
     "place where its folder refuses the rename, or written through when it is a device or "
     "FIFO; a symbolic link keeps its link. SETTINGS is a .cfg/.ini file (loaded over the "
     "preset of its type), or an MPEG file whose type is to be matched; --type N stands in "
     "for it."},
    {CommandId::Conform,
     "conform",
     "FILE...",
     {W::StreamFile},
     1,
     manyOperands,
     {O::Type, O::FilesFrom},
     true,
     "check multiplexed streams against their type's rules",
     "Check each FILE, a program or transport stream made by any muxer, against the rules "
     "of multiplex type N (--type), or of the type the stream-info library recognises in "
     "it: packaging (pack or packet size, mux rate, navigation packs), video coding, picture "
     "size and frame rate, audio coding and sampling rate, as VideoCD, SuperVCD, DVD, HDV, "
     "Blu-ray Disc and AVC HD ask, as read from the stream's first 8 MiB. Each finding says "
     "what was found, where, and which rule; "
     "the exit code is the worst of the files' results."},
    {CommandId::Help,
     "help",
     "[COMMAND]",
     {W::Command},
     0,
     1,
     {},
     true,
     "print this text, or a command's own help",
     "Print a summary of commands and options, or the help of COMMAND."},
};

} // namespace

// Returns the table itself, not a copy, so callers may keep references to its rows.
const std::vector<OptionSpec>& optionTable() {
    return options;
}

const std::vector<CommandSpec>& commandTable() {
    return commands;
}

// Searches row by row, which is enough for so short a table.
const OptionSpec& optionSpec(OptionId id) {
    for (const OptionSpec& option : options) {
        if (option.id == id) {
            return option;
        }
    }
    // Reached only for an id without a row. It keeps the reference valid, but the caller then gets
    // --module, which is global, so commandTakes would accept the id for every command.
    return options.front();
}

// The name must match exactly, including case, and abbreviations are not accepted. An unknown or
// empty name gives null, so the result must be tested before use.
const CommandSpec* findCommand(const std::string& name) {
    for (const CommandSpec& command : commands) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

// Global options are accepted before the command's own list is looked at: --json is taken by every
// command, while --force is taken by mux alone, the only row that lists it.
bool commandTakes(const CommandSpec& command, OptionId option) {
    if (optionSpec(option).global) {
        return true;
    }
    for (OptionId own : command.options) {
        if (own == option) {
            return true;
        }
    }
    return false;
}

// The choices win over the value word: --muxer, which has both, gives "mplex|ffmpeg", --type gives
// "N", and a plain switch such as --json gives an empty string.
std::string optionValueSynopsis(const OptionSpec& option) {
    if (option.choices == nullptr) {
        return option.value != nullptr ? option.value : "";
    }
    std::string text = option.choices;
    // Works on a copy, so the table keeps its spaces as separators.
    for (char& c : text) {
        c = c == ' ' ? '|' : c;
    }
    return text;
}

// The value word decides whether anything follows the name, so an option with choices needs a
// value word too. Results are "--muxer mplex|ffmpeg" and "--force"; the short letter is not shown.
std::string optionSynopsis(const OptionSpec& option) {
    std::string text = option.longName;
    if (option.value != nullptr) {
        text += " " + optionValueSynopsis(option);
    }
    return text;
}

// Puts the options before the operands. For convert the result is "convert [--type N] IN OUT"; for
// mux it is "mux [--muxer mplex|ffmpeg] --output OUT [--type N] [--force] SETTINGS INPUT...".
// Global options do not appear, as they are not in the command's list.
std::string commandSynopsis(const CommandSpec& command) {
    std::string text = command.name;
    for (OptionId id : command.options) {
        const OptionSpec& option = optionSpec(id);
        // An option that a command cannot do without stands unbracketed.
        const bool required = command.id == CommandId::Mux && id == OptionId::Output;
        // Only mux needs --output; args lists the same option but shows it in brackets.
        text += required ? " " + optionSynopsis(option) : " [" + optionSynopsis(option) + "]";
    }
    // info has an empty operand text, and the test keeps its synopsis from ending in a space.
    if (*command.operands != 0) {
        text += std::string(" ") + command.operands;
    }
    return text;
}
