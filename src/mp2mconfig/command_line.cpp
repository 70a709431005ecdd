/*
 * Turns the words of a command line into an Invocation and checks them against the option and
 * command tables. parseCommandLine() goes through the words once, from left to right: record()
 * notes each option, takeValue() checks and stores its value, and other words become the command
 * and its operands. Rules that depend on the command wait until all words are read, since options
 * may stand before it. Problems come back as message text, with an empty string for success; after
 * a failure the Invocation may be partly filled.
 */
#include "command_line.h"

#include "facts/multiplex_types.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

bool parseNumber(const std::string& text, int base, long long low, long long high,
                 long long& value) {
    // strtoll skips leading blanks and reads empty text as 0, so both are refused beforehand.
    if (text.empty() || text[0] == ' ' || text[0] == '\t') {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. The test of *end makes sure the whole text was a number: "12x" stops at x
    // and is refused.
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, base);
    return errno == 0 && *end == 0 && value >= low && value <= high;
}

const OptionSpec* findLong(const std::string& name) {
    for (const OptionSpec& option : optionTable()) {
        if (name == option.longName) {
            return &option;
        }
    }
    return nullptr;
}

const OptionSpec* findShort(char name) {
    for (const OptionSpec& option : optionTable()) {
        // A shortName of 0 means the option has no short form.
        if (option.shortName != 0 && option.shortName == name) {
            return &option;
        }
    }
    return nullptr;
}

// "'edit'" or "'args' and 'mux'": the commands that take a command option.
std::string commandsTaking(OptionId id) {
    std::vector<std::string> names;
    for (const CommandSpec& command : commandTable()) {
        if (std::find(command.options.begin(), command.options.end(), id) !=
            command.options.end()) {
            names.push_back("'" + std::string(command.name) + "'");
        }
    }
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

bool isPresetType(int32_t type) {
    // The lookup uses the type without its transport variant, while takeValue() keeps the number
    // as it was typed.
    return facts::findMultiplexType(facts::withoutTransportVariant(type)) != nullptr;
}

std::string presetTypes() {
    std::string text;
    for (const facts::MultiplexType& type : facts::multiplexTypes) {
        text += (text.empty() ? "" : ", ") + std::to_string(type.type);
    }
    return text;
}

std::string spelled(const OptionSpec& option) {
    return option.longName;
}

// Stores a value the option's own rules accept; empty on success.
std::string takeValue(const OptionSpec& option, const std::string& value, Invocation& invocation) {
    long long number = 0;
    switch (option.id) {
    case OptionId::Module:
        invocation.modulePath = value;
        break;
    case OptionId::Flags:
        // The range is checked in 64 bits before the value is narrowed, so "-1" and "100000000"
        // are refused and not wrapped. In base 16 strtoll accepts the digits with or without a
        // leading 0x.
        if (!parseNumber(value, 16, 0, UINT32_MAX, number)) {
            return "--flags needs a hexadecimal 32-bit value, not '" + value + "'";
        }
        invocation.flags = static_cast<uint32_t>(number);
        if (invocation.flags & MP2M_DLG_HOST_APPLICATION) {
            return "--flags must not ask for host application mode (0x10000000): mp2mconfig "
                   "has no Qt application to lend the dialog";
        }
        break;
    case OptionId::Type:
        if (!parseNumber(value, 10, INT32_MIN, INT32_MAX, number)) {
            return "--type needs a decimal multiplex type, not '" + value + "'";
        }
        invocation.type = static_cast<int32_t>(number);
        if (!isPresetType(invocation.type)) {
            return "--type " + value + " is no multiplex type with a preset (" + presetTypes() +
                   ")";
        }
        break;
    case OptionId::Muxer:
        if (value == "mplex") {
            invocation.muxer = muxcommand::MuxerChoice::Mplex;
        } else if (value == "ffmpeg") {
            invocation.muxer = muxcommand::MuxerChoice::Ffmpeg;
        } else {
            return "--muxer is mplex or ffmpeg, not '" + value + "'";
        }
        break;
    case OptionId::Output:
        if (value.empty()) {
            return "--output needs a file name";
        }
        invocation.output = value;
        break;
    case OptionId::FilesFrom:
        invocation.filesFrom = value;
        break;
    // Nothing is stored for these here: record() sets json and help, and Force can be found
    // through has().
    case OptionId::Json:
    case OptionId::Help:
    case OptionId::Force:
        break;
    }
    return {};
}

std::string record(const OptionSpec& option, Invocation& invocation) {
    // Runs before takeValue(), so a repeated value option is refused before it could overwrite the
    // first value. A repeated flag returns here too, without an error, so given holds each option
    // at most once.
    if (invocation.has(option.id)) {
        // A flag may be repeated; a second value would leave one of the two unused.
        return option.value != nullptr ? spelled(option) + " is given twice" : std::string();
    }
    invocation.given.push_back(option.id);
    invocation.json = invocation.json || option.id == OptionId::Json;
    invocation.help = invocation.help || option.id == OptionId::Help;
    return {};
}

std::string checkAgainstCommand(const Invocation& invocation) {
    // Also catches a command option given with no command at all, so that line is told which
    // commands the option belongs to and not "no command given".
    for (OptionId id : invocation.given) {
        const OptionSpec& option = optionSpec(id);
        if (!option.global &&
            (invocation.command == nullptr || !commandTakes(*invocation.command, id))) {
            return spelled(option) + " belongs to " + commandsTaking(id);
        }
    }
    if (invocation.json && invocation.command != nullptr && !invocation.command->json) {
        return std::string("--json: '") + invocation.command->name +
               "' prints nothing to put in JSON";
    }
    return {};
}

std::string checkOperands(const Invocation& invocation) {
    // Needs a command; parseCommandLine() returns earlier when there is none.
    const CommandSpec& command = *invocation.command;
    const size_t count = invocation.operands.size();
    // Worded only for a message: a good command line never needs it.
    const auto synopsis = [&command] { return "usage: mp2mconfig " + commandSynopsis(command); };
    size_t least = command.minOperands;
    size_t most = command.maxOperands;
    // --type N stands in for the settings file, the first operand (edit keeps its file).
    if (invocation.has(OptionId::Type) && command.id != CommandId::Edit) {
        if (command.id == CommandId::Show && count > 0) {
            return "--type stands in for the files of 'show': give one or the other";
        }
        // With limits 1 and 2, --type leaves 0 and 1. The counts are unsigned, so a minimum of 0
        // must not be lowered, and manyOperands is a marker for no limit that has to stay
        // unchanged.
        least = least > 0 ? least - 1 : 0;
        most = most == manyOperands ? most : most - 1;
    }
    // --files-from lifts only the minimum; the maximum below still applies to the operands on the
    // command line.
    if (count < least && !invocation.has(OptionId::FilesFrom)) {
        return std::string("'") + command.name + "' needs " + command.operands + "; " + synopsis();
    }
    if (count > most) {
        // count > most guarantees that operands[most] exists; it is the first operand too many.
        return std::string("too many arguments for '") + command.name + "' ('" +
               invocation.operands[most] + "' and after); " + synopsis();
    }
    if (command.id == CommandId::Mux && !invocation.has(OptionId::Output)) {
        return "'mux' needs an output file (-o OUT); " + synopsis();
    }
    return {};
}

} // namespace

bool Invocation::has(OptionId option) const {
    return std::find(given.begin(), given.end(), option) != given.end();
}

std::string parseCommandLine(const std::vector<std::string>& words, Invocation& invocation) {
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" is too short to be an option and is taken as an ordinary word, as is
        // everything after --.
        const bool isOption = !optionsEnded && word.size() > 1 && word[0] == '-';
        if (isOption && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (isOption && word[1] == '-') {
            const size_t equals = word.find('=');
            // Without an equals sign find() gives npos and substr() returns the whole word.
            // "--type=5" gives the name "--type", dashes included, as the table's long names are
            // compared.
            const std::string name = word.substr(0, equals);
            const OptionSpec* option = findLong(name);
            if (option == nullptr) {
                return "unknown option " + name + " (file names that begin with - go after --)";
            }
            std::string value;
            if (option->value == nullptr && equals != std::string::npos) {
                return name + " takes no value";
            }
            if (option->value != nullptr) {
                if (equals != std::string::npos) {
                    value = word.substr(equals + 1);
                } else if (i + 1 < words.size()) {
                    // The next word is taken as it stands, even if it begins with a dash, and ++i
                    // keeps the loop from reading it again.
                    value = words[++i];
                } else {
                    return "option " + name + " needs a value";
                }
            }
            std::string problem = record(*option, invocation);
            if (problem.empty() && option->value != nullptr) {
                problem = takeValue(*option, value, invocation);
            }
            if (!problem.empty()) {
                return problem;
            }
            continue;
        }
        if (isOption) {
            // -h, -oOUT, -o OUT: a value option takes the rest of its word or the next word.
            for (size_t at = 1; at < word.size(); ++at) {
                const OptionSpec* option = findShort(word[at]);
                if (option == nullptr) {
                    return std::string("unknown option -") + word[at] +
                           " (file names that begin with - go after --)";
                }
                std::string problem = record(*option, invocation);
                if (problem.empty() && option->value != nullptr) {
                    std::string value;
                    if (at + 1 < word.size()) {
                        value = word.substr(at + 1);
                    } else if (i + 1 < words.size()) {
                        value = words[++i];
                    } else {
                        return std::string("option -") + word[at] + " needs a value";
                    }
                    problem = takeValue(*option, value, invocation);
                    at = word.size();
                }
                if (!problem.empty()) {
                    return problem;
                }
            }
            continue;
        }
        // The first word that is no option must name the command; later ones are its operands.
        if (invocation.command == nullptr) {
            invocation.command = findCommand(word);
            if (invocation.command == nullptr) {
                return "unknown command '" + word + "'";
            }
            continue;
        }
        invocation.operands.push_back(word);
    }
    if (std::string problem = checkAgainstCommand(invocation); !problem.empty()) {
        return problem;
    }
    // A request for help needs neither a command nor operands, so those checks are skipped.
    // Options are still held against the command by the check above.
    if (invocation.help) {
        return {};
    }
    if (invocation.command == nullptr) {
        return "no command given";
    }
    return checkOperands(invocation);
}
