/*
 * Turns the command, option and exit code tables into documentation text: plain help laid out in
 * two columns, roff for the manual page, and a bash completion script. Help passes through
 * wrapped() and twoColumns(). Manual page parts pass through roff() and the helpers built on it,
 * and refreshManPage() sets them between marker lines of an existing page. completionScript()
 * writes shell code that counts operands and skips option values by the rules parseCommandLine()
 * and checkOperands() apply, so a change to those rules has to be carried over here as well.
 */
#include "command_docs.h"

#include "exit_codes.h"

#include "facts/multiplex_types.h"
#include "facts/stream_extensions.h"

#include <vector>

namespace {

constexpr size_t textWidth = 79;
// Column, counted from 0, at which the text of a two-column entry starts; twoColumns() uses it
// both as the indent of wrapped lines and as the limit for terms that share a line with their
// text.
constexpr size_t columnAt = 25;

// The words of text, split at blanks and line ends. Split by hand: a string stream would
// bring the C++ locales into the program and their set-up into every start.
std::vector<std::string> wordsOf(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* at = text;; ++at) {
        const char c = *at;
        // The terminating NUL counts as a separator too, so the last word is stored before the
        // return. Runs of separators give no empty words, and an empty or blank text gives an
        // empty vector.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
            c == '\0') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
            if (c == '\0') {
                return words;
            }
            continue;
        }
        word += c;
    }
}

// Words of text laid out in lines of at most textWidth, each starting with indent blanks.
std::string wrapped(const std::string& text, size_t indent, size_t firstIndent) {
    std::string out(firstIndent, ' ');
    size_t column = firstIndent;
    bool lineEmpty = true;
    for (const std::string& word : wordsOf(text.c_str())) {
        // The 1 is the blank before the word, so a line may fill exactly 79 columns. A word too
        // long for any line still goes out whole: lineEmpty keeps it from being preceded by an
        // empty line.
        if (!lineEmpty && column + 1 + word.size() > textWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

// A term and its text in two columns; a long term stands on a line of its own.
std::string twoColumns(const std::string& term, const std::string& text) {
    const std::string head = "  " + term;
    // Leaves at least two blanks between the columns: head may have up to 23 characters, which is
    // a term of up to 21 after its two leading blanks.
    if (head.size() + 1 < columnAt) {
        const std::string body = wrapped(text, columnAt, columnAt);
        // The body begins with 25 blanks, and as many characters as head has are cut from them. A
        // head of 10 leaves 15 blanks, so the text still starts at column 25.
        return head + body.substr(head.size());
    }
    return head + "\n" + wrapped(text, columnAt, columnAt);
}

// Names the commands whose own option list holds id, in table order, joined as "a", "a and b" or
// "a, b and c". The result is empty when no command lists the option.
std::string commandsTaking(OptionId id) {
    std::string text;
    std::vector<std::string> names;
    for (const CommandSpec& command : commandTable()) {
        for (OptionId own : command.options) {
            if (own == id) {
                names.push_back(command.name);
            }
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

std::string optionTerm(const OptionSpec& option) {
    std::string term;
    if (option.shortName != 0) {
        term = std::string("-") + option.shortName + ", ";
    }
    return term + optionSynopsis(option);
}

std::string optionText(const OptionSpec& option) {
    return option.global ? option.help : commandsTaking(option.id) + ": " + option.help;
}

std::string exitCodesText() {
    std::string text = "Exit codes:\n";
    for (const ExitCodeSpec& exit : exitCodeTable()) {
        text += twoColumns(std::to_string(exit.code), exit.meaning);
    }
    return text;
}

// ---- roff ----

std::string roff(const std::string& text) {
    // A plain hyphen may be typeset as a typographic one, so it is written as \-, which keeps
    // option names literal and copyable. A backslash would start an escape and becomes \e. Text
    // must therefore pass through here once only, before font escapes are added; a second pass
    // would escape the escapes.
    std::string out;
    for (char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    // roff reads a line that starts with a dot or an apostrophe as a request and would not print
    // it. The zero-width \& in front makes it ordinary text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out = "\\&" + out;
    }
    return out;
}

std::string bold(const std::string& text) {
    return "\\fB" + roff(text) + "\\fR";
}

std::string italic(const std::string& text) {
    return "\\fI" + roff(text) + "\\fR";
}

// An option's value in the synopsis: its choices in bold, or its name in italics.
std::string roffValue(const OptionSpec& option) {
    if (option.choices == nullptr) {
        return italic(option.value);
    }
    std::string out;
    // The bar stands outside the bold words, so choices "a b" become a|b with only a and b in
    // bold.
    for (const std::string& word : wordsOf(option.choices)) {
        out += (out.empty() ? "" : "|") + bold(word);
    }
    return out;
}

std::string roffOption(const OptionSpec& option) {
    std::string out = bold(option.longName);
    if (option.value != nullptr) {
        out += " " + roffValue(option);
    }
    return out;
}

// Operands such as "SETTINGS [INPUT...]": names in italics, brackets upright.
std::string roffOperands(const std::string& operands) {
    // Collects characters into name until a bracket or blank ends it, then writes the name in
    // italics and the separator as it is. "SETTINGS [INPUT...]" gives italic SETTINGS, a blank, an
    // upright bracket, italic INPUT... and the closing bracket.
    std::string out;
    std::string name;
    const auto flush = [&]() {
        if (!name.empty()) {
            out += italic(name);
            name.clear();
        }
    };
    for (char c : operands) {
        if (c == '[' || c == ']' || c == ' ') {
            flush();
            out += c;
        } else {
            name += c;
        }
    }
    // Operands that end in a name, with no bracket after it, would lose that name without this
    // last flush.
    flush();
    return out;
}

// The whole synopsis on the tag line of .TP, so that it never runs into the text.
std::string roffSynopsis(const CommandSpec& command) {
    std::string out = bold(command.name);
    for (OptionId id : command.options) {
        // The output of mux is the one option shown without brackets, because checkOperands()
        // refuses mux without it. The two places have to agree.
        const bool required = command.id == CommandId::Mux && id == OptionId::Output;
        const std::string option = roffOption(optionSpec(id));
        out += required ? " " + option : " [" + option + "]";
    }
    if (*command.operands != 0) {
        out += " " + roffOperands(command.operands);
    }
    return out;
}

std::string roffOptionTerm(const OptionSpec& option) {
    std::string out;
    if (option.shortName != 0) {
        out = bold(std::string("-") + option.shortName) + ", ";
    }
    return out + roffOption(option);
}

// Makes a table text stand as a sentence in the manual page: the first letter is raised if it is a
// to z, and a full stop is added unless one is there. Empty text stays empty.
std::string sentence(const std::string& text) {
    std::string out = text;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    if (!out.empty() && out.back() != '.') {
        out += '.';
    }
    return out;
}

// ---- bash ----

std::string withUpperCase(const char* const* extensions) {
    // Joins the names of a null-terminated extension list into alternatives for a bash extended
    // glob, first in lower case and then in capitals: ".m1v", ".ts" give "m1v|ts|M1V|TS". Mixed
    // case such as "Ts" is not matched. Each entry must start with its dot, as the first character
    // is dropped.
    std::string lower;
    std::string upper;
    for (; *extensions != nullptr; ++extensions) {
        const std::string name = *extensions + 1; // without the dot
        std::string capital = name;
        for (char& c : capital) {
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        lower += (lower.empty() ? "" : "|") + name;
        // Each capital name brings its own leading bar, so lower + upper needs no separator
        // between the halves.
        upper += "|" + capital;
    }
    return lower + upper;
}

// Elementary streams as mplex and ffmpeg take them.
const char* const elementaryExtensions[] = {".m1v", ".m2v",  ".mpv", ".h264", ".264",
                                            ".avc", ".mp2",  ".mpa", ".mp3",  ".ac3",
                                            ".aac", ".lpcm", ".wav", nullptr};

// Gives the _filedir argument for a kind of file. The quoted names are shell variables that
// completionScript() declares at the top of the function, so renaming one means changing both
// places.
std::string globOf(WordKind kind) {
    switch (kind) {
    case WordKind::Settings:
        return "\"$settings\"";
    case WordKind::ConfigFile:
        return "\"$config\"";
    case WordKind::MpegFile:
        return "\"$mpeg\"";
    case WordKind::StreamFile:
        return "\"$streams\"";
    case WordKind::Elementary:
        return "\"$elementary\"";
    case WordKind::Library:
        return "'@(so|dll|SO|DLL)'";
    default:
        return "";
    }
}

// Writes the shell lines that fill COMPREPLY for one kind of word, each starting with indent. Only
// the Nothing kind returns from the shell function; after the other kinds control goes on, and the
// caller adds a return where it needs one.
std::string completeWord(WordKind kind, const std::string& indent) {
    switch (kind) {
    case WordKind::Nothing:
        return indent + "return\n";
    case WordKind::AnyFile:
        return indent + "_filedir\n";
    case WordKind::MplexType: {
        std::string types;
        for (const facts::MultiplexType& type : facts::multiplexTypes) {
            types += (types.empty() ? "" : " ") + std::to_string(type.type);
        }
        return indent + "COMPREPLY=($(compgen -W \"" + types + "\" -- \"$cur\"))\n";
    }
    case WordKind::Command: {
        std::string names;
        for (const CommandSpec& command : commandTable()) {
            names += (names.empty() ? "" : " ") + std::string(command.name);
        }
        return indent + "COMPREPLY=($(compgen -W \"" + names + "\" -- \"$cur\"))\n";
    }
    default:
        return indent + "_filedir " + globOf(kind) + "\n";
    }
}

// Lists the option names offered for a command, long and short, separated by blanks for compgen
// -W. With a null command, when none has been typed or it is unknown, only the global options are
// given, --json among them if it is global.
std::string optionWords(const CommandSpec* command) {
    std::string words;
    for (const OptionSpec& option : optionTable()) {
        // A command that prints nothing to put in JSON refuses --json.
        if (command != nullptr && option.id == OptionId::Json && !command->json) {
            continue;
        }
        if (option.global || (command != nullptr && commandTakes(*command, option.id))) {
            words += (words.empty() ? "" : " ") + std::string(option.longName);
            if (option.shortName != 0) {
                words += std::string(" -") + option.shortName;
            }
        }
    }
    return words;
}

} // namespace

std::string helpText() {
    std::string text = "Usage: mp2mconfig [--module PATH] [--json] COMMAND [ARGUMENTS]\n"
                       "       mp2mconfig COMMAND --help\n\nCommands:\n";
    for (const CommandSpec& command : commandTable()) {
        text += twoColumns(commandSynopsis(command), command.summary);
    }
    text += "\nOptions (--name=value and -oVALUE work too; -- ends the options):\n";
    for (const OptionSpec& option : optionTable()) {
        text += twoColumns(optionTerm(option), optionText(option));
    }
    return text + "\n" + exitCodesText() + "\nSee mp2mconfig(1).\n";
}

std::string commandHelpText(const CommandSpec& command) {
    std::string text =
        "Usage: mp2mconfig " + commandSynopsis(command) + "\n\n" + wrapped(command.help, 0, 0);
    // The heading is written together with the first option that passes the filter, so a command
    // without options gets no empty "Options:" section.
    bool first = true;
    for (const OptionSpec& option : optionTable()) {
        if (!commandTakes(command, option.id) || (option.id == OptionId::Json && !command.json)) {
            continue;
        }
        text += first ? "\nOptions:\n" : "";
        first = false;
        text += twoColumns(optionTerm(option), option.help);
    }
    return text + "\n" + exitCodesText();
}

// The markers are roff comments, so they do not show in the formatted page. refreshManPage() looks
// for this exact text: after a change of wording, pages with the old markers are no longer
// recognised and it returns an empty string.
std::string manPageBegin(const std::string& name) {
    return ".\\\" generated from the command table: " + name + "\n";
}

std::string manPageEnd(const std::string& name) {
    return ".\\\" end of the generated " + name + "\n";
}

std::string manPagePart(const std::string& name) {
    std::string out;
    if (name == "commands") {
        for (const CommandSpec& command : commandTable()) {
            // .TP takes the next line as its tag and what follows as the indented text, so the
            // synopsis has to stay on one line.
            out += ".TP\n" + roffSynopsis(command) + "\n" + roff(command.help) + "\n";
        }
    } else if (name == "options") {
        for (const OptionSpec& option : optionTable()) {
            const std::string text =
                option.global ? sentence(option.help)
                              : "(" + commandsTaking(option.id) + ") " + sentence(option.help);
            out += ".TP\n" + roffOptionTerm(option) + "\n" + roff(text) + "\n";
        }
        out += ".PP\nLong options also take their value as \\fB\\-\\-name=\\fR\\fIvalue\\fR, "
               "short ones as \\fB\\-o\\fR\\fIVALUE\\fR; \\fB\\-\\-\\fR ends the options. "
               "\\fB\\-\\-module\\fR, \\fB\\-\\-json\\fR and \\fB\\-\\-help\\fR go before or "
               "after the command.\n";
    } else if (name == "exit status") {
        for (const ExitCodeSpec& exit : exitCodeTable()) {
            out +=
                ".TP\n.B " + std::to_string(exit.code) + "\n" + roff(sentence(exit.meaning)) + "\n";
        }
    }
    // A name that matches no part comes back as an empty string, without any other sign of the
    // mistake.
    return out;
}

std::string refreshManPage(const std::string& page) {
    std::string out = page;
    for (const char* name : {"commands", "options", "exit status"}) {
        const std::string begin = manPageBegin(name);
        const std::string end = manPageEnd(name);
        // Searched anew in each round, because the part replaced before may have changed length
        // and moved the later markers.
        const size_t from = out.find(begin);
        const size_t to = out.find(end);
        if (from == std::string::npos || to == std::string::npos || to < from) {
            return {};
        }
        // Only the text between the markers is replaced and both marker lines stay, so the result
        // can be refreshed again.
        out.replace(from + begin.size(), to - from - begin.size(), manPagePart(name));
    }
    return out;
}

std::string completionScript() {
    std::string out =
        "# bash completion for mp2mconfig, made from the program's command table: commands,\n"
        "# options, and the file kinds each command takes.\n"
        "_mp2mconfig() {\n"
        "    local cur prev words cword split\n"
        "    _init_completion -s || return\n"
        "\n";
    const std::string config = withUpperCase(facts::configExtensions);
    const std::string mpeg = withUpperCase(facts::streamExtensions);
    const std::string elementary = withUpperCase(elementaryExtensions);
    // The patterns become locals of the shell function, where globOf() refers to them by name.
    // settings and streams are each joined from two lists, since a settings operand may be a
    // configuration or an MPEG file, and a stream operand an MPEG file or an elementary stream.
    out += "    local config='@(" + config + ")'\n";
    out += "    local mpeg='@(" + mpeg + ")'\n";
    out += "    local settings='@(" + config + "|" + mpeg + ")'\n";
    out += "    local elementary='@(" + elementary + ")'\n";
    out += "    local streams='@(" + mpeg + "|" + elementary + ")'\n\n";

    // The value of an option.
    out += "    case $prev in\n";
    // Gathers the names of all options that take a value as one case pattern. The operand loop
    // further down uses it to step over such an option together with its value.
    std::string valueOptions;
    for (const OptionSpec& option : optionTable()) {
        if (option.value == nullptr) {
            continue;
        }
        std::string names = option.longName;
        if (option.shortName != 0) {
            names += std::string(" | -") + option.shortName;
        }
        valueOptions += (valueOptions.empty() ? "" : " | ") + names;
        out += "        " + names + ")\n";
        if (option.choices != nullptr) {
            out += std::string("            COMPREPLY=($(compgen -W \"") + option.choices +
                   "\" -- \"$cur\"))\n            return\n";
        } else {
            out += completeWord(option.valueKind, "            ");
            // completeWord() has already written a return for Nothing, so a second one is left
            // out.
            if (option.valueKind != WordKind::Nothing) {
                out += "            return\n";
            }
        }
        out += "            ;;\n";
    }
    // With -s, _init_completion splits --name=value and sets split. If the case above has not
    // handled the name, nothing sensible can be offered for the value, and the script stops there.
    out += "    esac\n    $split && return\n\n";

    // The command and how many operands stand before the word.
    const std::string type = optionSpec(OptionId::Type).longName;
    // Walks the words before the cursor and leaves the command in command and the operands after
    // it in operand. Bash takes the first pattern that matches, so the --type lines must precede
    // the general ones, or typed would stay empty. A value option such as -o skips two words,
    // while -oOUT falls to -?* and skips one. A lone "-" matches none of these and counts as an
    // operand, as in parseCommandLine().
    out += "    local command=\"\" operand=0 ended=\"\" typed=\"\" i\n"
           "    for ((i = 1; i < cword; i++)); do\n"
           "        if [[ -z $ended ]]; then\n"
           "            case ${words[i]} in\n"
           "                --) ended=1; continue ;;\n"
           "                " +
           type + ") typed=1; ((i++)); continue ;;\n" + "                " + type +
           "=*) typed=1; continue ;;\n"
           "                --*=*) continue ;;\n"
           "                " +
           valueOptions +
           ") ((i++)); continue ;;\n"
           "                -?*) continue ;;\n"
           "            esac\n"
           "        fi\n"
           "        if [[ -z $command ]]; then\n"
           "            command=${words[i]}\n"
           "        else\n"
           "            ((operand++))\n"
           "        fi\n"
           "    done\n\n";

    // After -- a word that starts with a dash is an operand, so options are offered only while
    // ended is empty.
    out += "    if [[ -z $ended && $cur == -* ]]; then\n"
           "        local options\n"
           "        case $command in\n";
    for (const CommandSpec& command : commandTable()) {
        out += std::string("            ") + command.name + ") options=\"" + optionWords(&command) +
               "\" ;;\n";
    }
    out += "            *) options=\"" + optionWords(nullptr) +
           "\" ;;\n"
           "        esac\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n\n";

    // --type N stands in for the settings that come first (edit keeps its file).
    std::string typedCommands;
    for (const CommandSpec& command : commandTable()) {
        if (commandTakes(command, OptionId::Type) && command.id != CommandId::Edit &&
            command.operandKinds.size() > 1 && command.operandKinds[0] == WordKind::Settings) {
            typedCommands += (typedCommands.empty() ? "" : " | ") + std::string(command.name);
        }
    }
    if (!typedCommands.empty()) {
        // checkOperands() lowers the limits by one for --type; the script raises the count
        // instead, with the same effect. With a maximum of 2, --type and one operand make operand
        // 2, and nothing more is offered. With operand at 1 before any has been typed, the second
        // kind is offered first.
        out += "    if [[ -n $typed ]]; then\n"
               "        case $command in\n"
               "            " +
               typedCommands +
               ") ((operand++)) ;;\n"
               "        esac\n"
               "    fi\n\n";
    }

    out += "    case $command in\n        \"\")\n" +
           completeWord(WordKind::Command, "            ") + "            ;;\n";
    for (const CommandSpec& command : commandTable()) {
        out += std::string("        ") + command.name + ")\n";
        if (command.operandKinds.empty()) {
            out += "            ;;\n";
            continue;
        }
        // A command that has all its operands is offered nothing more.
        if (command.maxOperands != manyOperands) {
            out += "            ((operand >= " + std::to_string(command.maxOperands) +
                   ")) && return\n";
        }
        // One kind holds for every position, so no inner case on the operand number is needed.
        if (command.operandKinds.size() == 1) {
            out += completeWord(command.operandKinds[0], "            ") + "            ;;\n";
            continue;
        }
        out += "            case $operand in\n";
        for (size_t i = 0; i < command.operandKinds.size(); ++i) {
            // The last kind gets the pattern *, so it also serves all operands after it. Kinds
            // Settings and StreamFile give "0)" for the settings and "*)" for any number of
            // streams.
            const bool last = i + 1 == command.operandKinds.size();
            out += "                " + (last ? std::string("*") : std::to_string(i)) + ")\n" +
                   completeWord(command.operandKinds[i], "                    ") +
                   "                    ;;\n";
        }
        out += "            esac\n            ;;\n";
    }
    // Defining the function succeeds, so the && goes on to register it with complete as soon as
    // the script is sourced.
    out += "    esac\n} && complete -F _mp2mconfig mp2mconfig\n";
    return out;
}
