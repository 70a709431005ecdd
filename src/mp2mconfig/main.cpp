// mp2mconfig: uses the configuration module the way any host does, by loading it at
// run time, to show, convert and edit multiplexer settings files.
#include "command_args.h"
#include "command_check.h"
#include "command_conform.h"
#include "command_docs.h"
#include "command_line.h"
#include "command_mux.h"
#include "command_probe.h"
#include "exit_codes.h"
#include "file_diagnosis.h"
#include "file_list.h"
#include "hostclient/module_client.h"
#include "json_output.h"
#include "mux_arguments.h"
#include "program_output.h"
#include "settings_text.h"
#include "starting_record.h"

#include "facts/settings_keys.h"
#include "facts/stream_extensions.h"

#include "platform/file_status.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "mp2mconfig: %s\nTry 'mp2mconfig --help'.\n", message.c_str());
    return EXIT_USAGE;
}

bool pathExists(const std::string& path) {
    platform::FileStatus status;
    return platform::fileStatus(path.c_str(), true, status) == 0;
}

void printJsonLine(const JsonWriter& json) {
    writeOut(json.text());
}

int printHelp(const Invocation& invocation) {
    const CommandSpec* about = invocation.is(CommandId::Help) || invocation.command == nullptr
                                   ? nullptr
                                   : invocation.command;
    if (invocation.is(CommandId::Help) && !invocation.operands.empty()) {
        about = findCommand(invocation.operands[0]);
        if (about == nullptr) {
            return usageError("no command '" + invocation.operands[0] + "' to help with");
        }
    }
    if (invocation.json) {
        JsonWriter json;
        writeCommandTableJson(json);
        printJsonLine(json);
        return EXIT_OK;
    }
    writeOut(about != nullptr ? commandHelpText(*about) : helpText());
    return EXIT_OK;
}

int printInfo(const hostclient::ModuleClient& module, bool json) {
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
        printJsonLine(writer);
        return EXIT_OK;
    }
    printOut("name: %s\nversion: %s\nplatform: %s\n", name, version, platform);
    return EXIT_OK;
}

// The record a command starts from: the preset of --type, or the file loaded over the
// preset of its type; false with the reason on stderr when the file does not load.
bool startFrom(const hostclient::ModuleClient& module, const Presets& presets,
               const Invocation& invocation, const std::string& path, StartingRecord& start) {
    if (path.empty() && invocation.has(OptionId::Type)) {
        presets.fill(invocation.type, start);
        for (const facts::SettingsKey& field : facts::settingsKeys) {
            start.fromPreset.push_back(field.key);
        }
        return true;
    }
    std::string reason;
    if (presets.load(module, path, start, reason)) {
        return true;
    }
    // The records of the files before it stay ahead of the reason where both go to one place.
    flushOut();
    std::fprintf(stderr, "mp2mconfig: cannot load settings from %s: %s\n", path.c_str(),
                 reason.c_str());
    return false;
}

bool saveFrom(const hostclient::ModuleClient& module, const MuxerSettings& settings,
              const std::string& path) {
    if (module.save(&settings, path.c_str()) == 0) {
        return true;
    }
    std::fprintf(stderr, "mp2mconfig: cannot save settings to %s: %s\n", path.c_str(),
                 saveFailureReason(path).c_str());
    return false;
}

void printStart(const StartingRecord& start) {
    if (start.preset && start.fromPreset.size() == facts::settingsKeyCount) {
        printOut("# the preset of type %d, %s\n", start.presetType, start.source);
    }
    writeOut(settingsText(start.settings, start.fromPreset));
}

// EXIT_FILE_FAILED with the reason when the list could not be opened or broke off before
// its end.
int listOutcome(const FileList& files) {
    if (files.problem().empty()) {
        return EXIT_OK;
    }
    flushOut();
    std::fprintf(stderr, "mp2mconfig: cannot read the list %s: %s\n", files.listPath().c_str(),
                 files.problem().c_str());
    return EXIT_FILE_FAILED;
}

int showFiles(const hostclient::ModuleClient& module, const Presets& presets,
              const Invocation& invocation, FileList& files) {
    const bool json = invocation.json;
    if (invocation.has(OptionId::Type)) {
        StartingRecord start;
        startFrom(module, presets, invocation, {}, start);
        if (json) {
            JsonWriter writer;
            writeShowJson(writer, "", start);
            printJsonLine(writer);
        } else {
            printStart(start);
        }
        return EXIT_OK;
    }
    // With several files each record is named in a comment, so the text stays config text.
    const bool named = files.many();
    int worst = EXIT_OK;
    bool first = true;
    std::string path;
    while (!outputLost() && files.next(path)) {
        StartingRecord start;
        if (!startFrom(module, presets, invocation, path, start)) {
            if (json) {
                JsonWriter writer;
                writeFailureJson(writer, path, loadFailureReason(path), EXIT_FILE_FAILED);
                printJsonLine(writer);
            }
            worst = std::max<int>(worst, EXIT_FILE_FAILED);
            continue;
        }
        if (json) {
            JsonWriter writer;
            writeShowJson(writer, path, start);
            printJsonLine(writer);
            continue;
        }
        if (named) {
            printOut("%s# %s\n", first ? "" : "\n", path.c_str());
        }
        first = false;
        printStart(start);
    }
    return worst;
}

int convertFile(const hostclient::ModuleClient& module, const Presets& presets,
                const Invocation& invocation) {
    const bool typed = invocation.has(OptionId::Type);
    const std::string in = typed ? std::string() : invocation.operands[0];
    const std::string& out = invocation.operands.back();
    StartingRecord start;
    if (!startFrom(module, presets, invocation, in, start)) {
        return EXIT_FILE_FAILED;
    }
    return saveFrom(module, start.settings, out) ? EXIT_OK : EXIT_FILE_FAILED;
}

int editFile(const hostclient::ModuleClient& module, const Presets& presets,
             const std::string& path, const Invocation& invocation) {
    // Refused before the dialog opens, so no edits are lost to a save that must fail.
    if (const std::string obstacle = saveObstacle(path); !obstacle.empty()) {
        std::fprintf(stderr, "mp2mconfig: edit cannot save to %s: %s\n", path.c_str(),
                     obstacle.c_str());
        return EXIT_FILE_FAILED;
    }
    StartingRecord start;
    if (pathExists(path)) {
        if (!startFrom(module, presets, invocation, path, start)) {
            return EXIT_FILE_FAILED;
        }
    } else {
        // A new file starts as the whole preset of its type, as the restore button gives it.
        presets.fill(invocation.type, start);
    }
    MuxerSettings& settings = start.settings;
    // Own application mode without a parent window: the dialog is a top-level window.
    const int32_t result = module.showDialog(&settings, invocation.flags, nullptr);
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

// The settings of args and mux, loaded as show loads them. An elementary stream named
// first is taken for the settings forgotten, not for settings of no multiplex.
bool loadMuxSettings(const hostclient::ModuleClient& module, const Presets& presets,
                     const Invocation& invocation, const std::string& path,
                     MuxerSettings& settings) {
    StartingRecord start;
    if (!startFrom(module, presets, invocation, path, start)) {
        return false;
    }
    if (!invocation.has(OptionId::Type) && !facts::isConfigPath(path.c_str()) &&
        start.settings.mplex_type == MPLEX_OFF) {
        std::fprintf(stderr,
                     "mp2mconfig: %s holds an elementary stream, which gives no multiplex "
                     "(\"Turned OFF\"): name the settings first (a .cfg or .ini file, an MPEG "
                     "file to match, or --type N), then the inputs\n",
                     path.c_str());
        return false;
    }
    settings = start.settings;
    return true;
}

int run(const Invocation& invocation) {
    const std::string modulePath =
        hostclient::findModulePath(invocation.modulePath, MP2M_INSTALLED_MODULE_DIR);
    hostclient::ModuleClient module;
    std::string error;
    if (!module.open(modulePath, error)) {
        std::fprintf(stderr, "mp2mconfig: %s\n", error.c_str());
        return EXIT_NO_MODULE;
    }
    // Commands that end the process once they have printed leave the module to the
    // loader's end of the process; edit, which may have run the dialog's toolkit, and the
    // commands that run a muxer close it themselves.
    if (invocation.is(CommandId::Info) || invocation.is(CommandId::Show) ||
        invocation.is(CommandId::Probe)) {
        module.keepLoadedUntilExit();
    }
    const std::vector<std::string>& operands = invocation.operands;
    // The muxer library's presets, loaded once for the call.
    const Presets presets(invocation.is(CommandId::Info) || invocation.is(CommandId::Probe)
                              ? std::string()
                              : modulePath);
    switch (invocation.command->id) {
    case CommandId::Info:
        return printInfo(module, invocation.json);
    case CommandId::Show:
    case CommandId::Probe:
    case CommandId::Conform: {
        FileList files(operands);
        if (invocation.has(OptionId::FilesFrom) && !files.openList(invocation.filesFrom)) {
            return listOutcome(files);
        }
        int worst = EXIT_OK;
        if (invocation.is(CommandId::Conform)) {
            worst = conformFiles(module, files, invocation.has(OptionId::Type), invocation.type,
                                 invocation.json);
        } else if (invocation.is(CommandId::Probe)) {
            worst = probeFiles(module, module.holdStreamInfo(), files, invocation.json);
        } else {
            // The stream-info library loaded once for the call, not once for each MPEG file;
            // for one MPEG file too, so that it is left to the end of the process with the
            // module.
            if (files.many() ||
                (operands.size() == 1 && facts::isStreamPath(operands[0].c_str()))) {
                module.holdStreamInfo();
            }
            worst = showFiles(module, presets, invocation, files);
        }
        return std::max(worst, listOutcome(files));
    }
    case CommandId::Check:
        return checkFile(module, presets, modulePath, operands[0], invocation.json);
    case CommandId::Convert:
        return convertFile(module, presets, invocation);
    case CommandId::Edit:
        return editFile(module, presets, operands[0], invocation);
    case CommandId::Args:
    case CommandId::Mux: {
        if (invocation.is(CommandId::Mux)) {
            holdClosedOutput();
        }
        const MuxArguments arguments = muxArgumentsOf(invocation);
        MuxerSettings settings = {};
        if (!loadMuxSettings(module, presets, invocation, arguments.settings, settings)) {
            return EXIT_FILE_FAILED;
        }
        return invocation.is(CommandId::Args) ? printMuxArgs(modulePath, arguments, settings)
                                              : runMux(modulePath, arguments, settings);
    }
    case CommandId::Help:
        break;
    }
    return EXIT_OK;
}

} // namespace

int main(int argc, char** argv) {
    Invocation invocation;
    const std::string problem =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), invocation);
    if (!problem.empty()) {
        return usageError(problem);
    }
    if (invocation.help || invocation.is(CommandId::Help)) {
        return finishOutput(printHelp(invocation));
    }
    return finishOutput(run(invocation));
}
