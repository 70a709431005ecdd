// mp2mconfig: uses the configuration module the way any host does, by loading it at
// run time, to show, convert and edit multiplexer settings files.
#include "command_check.h"
#include "command_mux.h"
#include "command_probe.h"
#include "exit_codes.h"
#include "file_diagnosis.h"
#include "json_output.h"
#include "module_client.h"
#include "settings_text.h"

#include "platform/file_status.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t defaultDialogFlags =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;
constexpr int32_t defaultNewType = MPLEX_DVD;

const char usage[] =
    "Usage: mp2mconfig [--module PATH] COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info                   print the module's name, version and platform\n"
    "  show FILE              print the settings that FILE loads into, as config text;\n"
    "                         FILE is a .cfg or .ini file or an MPEG file (.m2p .m2t .mp2\n"
    "                         .mpeg .mpg .trp .ts .ifo .m2ts .mts .vob .dat) analysed by\n"
    "                         the stream-info library\n"
    "  convert IN OUT         load IN (as for show) and save the settings into OUT (.cfg or\n"
    "                         .ini), merged into OUT when it exists\n"
    "  edit FILE [--flags HEX] [--type N]\n"
    "                         open the settings dialog on FILE (.cfg or .ini) and save\n"
    "                         FILE when the dialog is accepted; a FILE that does not\n"
    "                         exist yet starts as multiplex type N (default 4, MPEG-2\n"
    "                         DVD); the dialog flags default to 0x51\n"
    "  check FILE             report, each with its line, what in FILE (.cfg or .ini) the\n"
    "                         module reads otherwise than written (unknown or repeated\n"
    "                         keys, values not read whole or out of range), then the\n"
    "                         muxer library's check of the record\n"
    "  probe FILE             what the stream-info library finds in an MPEG file, and why\n"
    "  help                   print this text\n"
    "\n"
    "Options:\n"
    "  --module PATH          the module library to use; otherwise $MP2M_MODULE, else\n"
    "                         gui_mp2m.so beside this program, else the installed one\n"
    "  --json                 info, show, check and probe print one JSON document\n"
    "  -h, --help             print this text\n"
    "\n"
    "Exit codes: 0 success, 1 bad arguments, 2 module not usable, 3 a file could not be\n"
    "loaded or saved, 4 the dialog could not be shown, 5 the dialog was cancelled;\n"
    "check: 0 clean, 6 warnings only, 7 errors. See mp2mconfig(1).\n";

struct Arguments {
    std::string modulePath;
    std::vector<std::string> words;
    bool help = false;
    bool json = false;
    bool hasFlags = false;
    uint32_t flags = defaultDialogFlags;
    bool hasType = false;
    int32_t type = defaultNewType;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "mp2mconfig: %s\nTry 'mp2mconfig --help'.\n", message.c_str());
    return EXIT_USAGE;
}

bool parseNumber(const std::string& text, int base, long long low, long long high,
                 long long& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, base);
    return errno == 0 && *end == 0 && value >= low && value <= high;
}

// Returns an empty text on success, else what was wrong.
std::string parseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool takesValue = word == "--module" || word == "--flags" || word == "--type";
        if (takesValue && i + 1 >= argc) {
            return "option " + word + " needs a value";
        }
        long long number = 0;
        if (word == "-h" || word == "--help") {
            arguments.help = true;
        } else if (word == "--json") {
            arguments.json = true;
        } else if (word == "--module") {
            arguments.modulePath = argv[++i];
        } else if (word == "--flags") {
            if (!parseNumber(argv[++i], 16, 0, UINT32_MAX, number)) {
                return std::string("--flags needs a hexadecimal 32-bit value, not '") + argv[i] +
                       "'";
            }
            arguments.flags = static_cast<uint32_t>(number);
            arguments.hasFlags = true;
            if (arguments.flags & MP2M_DLG_HOST_APPLICATION) {
                return "--flags must not ask for host application mode (0x10000000): "
                       "mp2mconfig has no Qt application to lend the dialog";
            }
        } else if (word == "--type") {
            if (!parseNumber(argv[++i], 10, INT32_MIN, INT32_MAX, number)) {
                return std::string("--type needs a decimal multiplex type, not '") + argv[i] + "'";
            }
            arguments.type = static_cast<int32_t>(number);
            arguments.hasType = true;
        } else if (word.size() > 1 && word[0] == '-') {
            return "unknown option " + word;
        } else {
            arguments.words.push_back(word);
        }
    }
    return {};
}

bool pathExists(const std::string& path) {
    platform::FileStatus status;
    return platform::fileStatus(path.c_str(), true, status) == 0;
}

int printInfo(const ModuleClient& module, bool json) {
    char name[128] = {};
    char version[64] = {};
    char platform[64] = {};
    if (module.getInfo(MP2M_INFO_NAME, name) != 0 ||
        module.getInfo(MP2M_INFO_VERSION, version) != 0 ||
        module.getInfo(MP2M_INFO_PLATFORM, platform) != 0) {
        std::fprintf(stderr, "mp2mconfig: the module did not answer its information queries\n");
        return EXIT_NO_MODULE;
    }
    if (json) {
        JsonWriter writer;
        writeInfoJson(writer, name, version, platform);
        std::fputs(writer.text().c_str(), stdout);
        return EXIT_OK;
    }
    std::printf("name: %s\nversion: %s\nplatform: %s\n", name, version, platform);
    return EXIT_OK;
}

bool loadInto(const ModuleClient& module, MuxerSettings& settings, const std::string& path) {
    if (module.load(&settings, path.c_str()) == 0) {
        return true;
    }
    std::fprintf(stderr, "mp2mconfig: cannot load settings from %s: %s\n", path.c_str(),
                 loadFailureReason(path).c_str());
    return false;
}

bool saveFrom(const ModuleClient& module, const MuxerSettings& settings, const std::string& path) {
    if (module.save(&settings, path.c_str()) == 0) {
        return true;
    }
    std::fprintf(stderr, "mp2mconfig: cannot save settings to %s: %s\n", path.c_str(),
                 saveFailureReason(path).c_str());
    return false;
}

int showFile(const ModuleClient& module, const std::string& path, bool json) {
    MuxerSettings settings = {};
    if (!loadInto(module, settings, path)) {
        return EXIT_FILE_FAILED;
    }
    if (json) {
        JsonWriter writer;
        writeShowJson(writer, path, settings);
        std::fputs(writer.text().c_str(), stdout);
        return EXIT_OK;
    }
    printSettings(settings, stdout);
    return EXIT_OK;
}

int convertFile(const ModuleClient& module, const std::string& in, const std::string& out) {
    MuxerSettings settings = {};
    if (!loadInto(module, settings, in) || !saveFrom(module, settings, out)) {
        return EXIT_FILE_FAILED;
    }
    return EXIT_OK;
}

int editFile(const ModuleClient& module, const std::string& path, const Arguments& arguments) {
    // Refused before the dialog opens, so no edits are lost to a save that must fail.
    if (const std::string obstacle = saveObstacle(path); !obstacle.empty()) {
        std::fprintf(stderr, "mp2mconfig: edit cannot save to %s: %s\n", path.c_str(),
                     obstacle.c_str());
        return EXIT_FILE_FAILED;
    }
    MuxerSettings settings = {};
    if (pathExists(path)) {
        if (!loadInto(module, settings, path)) {
            return EXIT_FILE_FAILED;
        }
    } else {
        settings.mplex_type = arguments.type;
    }
    // Own application mode without a parent window: the dialog is a top-level window.
    const int32_t result = module.showDialog(&settings, arguments.flags, nullptr);
    if (result == MP2M_DIALOG_ACCEPTED) {
        return saveFrom(module, settings, path) ? EXIT_OK : EXIT_FILE_FAILED;
    }
    if (result == MP2M_DIALOG_REJECTED) {
        std::fprintf(stderr, "mp2mconfig: dialog cancelled, %s left unchanged\n", path.c_str());
        return EXIT_CANCELLED;
    }
    std::fprintf(stderr, "mp2mconfig: the settings dialog could not be shown (no display, or the "
                         "dialog library gui_mp2m_dialog.so is not installed beside the module)\n");
    return EXIT_NO_DIALOG;
}

size_t expectedWords(const std::string& command) {
    if (command == "info" || command == "help") {
        return 1;
    }
    if (command == "show" || command == "edit" || command == "check" || command == "probe") {
        return 2;
    }
    if (command == "convert") {
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (int code = 0; runMuxCommands(argc, argv, code)) {
        return code;
    }
    Arguments arguments;
    const std::string problem = parseArguments(argc, argv, arguments);
    if (!problem.empty()) {
        return usageError(problem);
    }
    if (arguments.help || (!arguments.words.empty() && arguments.words[0] == "help")) {
        std::fputs(usage, stdout);
        std::fputs(muxCommandsUsage, stdout);
        return EXIT_OK;
    }
    if (arguments.words.empty()) {
        return usageError("no command given");
    }
    const std::string& command = arguments.words[0];
    const size_t wanted = expectedWords(command);
    if (wanted == 0) {
        return usageError("unknown command '" + command + "'");
    }
    if (arguments.words.size() != wanted) {
        return usageError("wrong number of arguments for '" + command + "'");
    }
    if (command != "edit" && (arguments.hasFlags || arguments.hasType)) {
        return usageError("--flags and --type belong to 'edit'");
    }

    if (arguments.json && (command == "convert" || command == "edit")) {
        return usageError("--json belongs to 'info', 'show', 'check' and 'probe'");
    }

    ModuleClient module;
    std::string error;
    const std::string modulePath = findModulePath(arguments.modulePath);
    if (!module.open(modulePath, error)) {
        std::fprintf(stderr, "mp2mconfig: %s\n", error.c_str());
        return EXIT_NO_MODULE;
    }
    if (command == "info") {
        return printInfo(module, arguments.json);
    }
    if (command == "show") {
        return showFile(module, arguments.words[1], arguments.json);
    }
    if (command == "check") {
        return checkFile(module, modulePath, arguments.words[1], arguments.json);
    }
    if (command == "probe") {
        return probeFile(module, modulePath, arguments.words[1], arguments.json);
    }
    if (command == "convert") {
        return convertFile(module, arguments.words[1], arguments.words[2]);
    }
    return editFile(module, arguments.words[1], arguments);
}
