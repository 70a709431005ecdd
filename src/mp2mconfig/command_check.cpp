#include "command_check.h"

#include "exit_codes.h"
#include "file_diagnosis.h"
#include "json_output.h"
#include "muxer_check.h"
#include "program_output.h"
#include "settings_lint.h"
#include "settings_text.h"

#include "facts/stream_extensions.h"

#include <cstdio>

namespace {

struct Tally {
    int errors = 0;
    int warnings = 0;

    void count(Severity severity) {
        errors += severity == Severity::Error ? 1 : 0;
        warnings += severity == Severity::Warning ? 1 : 0;
    }
    int exitCode() const {
        return errors > 0 ? EXIT_CHECK_ERRORS : warnings > 0 ? EXIT_CHECK_WARNINGS : EXIT_OK;
    }
};

std::string presetLabel(const StartingRecord& start) {
    const char* name = presetName(start.presetType);
    return "type " + std::to_string(start.presetType) + (name ? std::string(", ") + name : "") +
           ", " + start.source;
}

void printText(const std::string& path, const LintReport& report, const MuxerCheck& muxer,
               const Tally& tally, const StartingRecord& start) {
    std::string missing;
    for (const Finding& finding : report.findings) {
        if (finding.kind == "missing_key") {
            missing += (missing.empty() ? "" : ", ") + finding.key;
            continue;
        }
        if (finding.line > 0) {
            printOut("%s:%d: %s: %s\n", path.c_str(), finding.line, severityName(finding.severity),
                     finding.message.c_str());
        } else {
            printOut("%s: %s: %s\n", path.c_str(), severityName(finding.severity),
                     finding.message.c_str());
        }
    }
    if (report.more() > 0) {
        printOut("%s: %zu more finding%s not shown (%zu warning%s)\n", path.c_str(), report.more(),
                 report.more() == 1 ? "" : "s", report.moreWarnings,
                 report.moreWarnings == 1 ? "" : "s");
    }
    if (!missing.empty()) {
        printOut("%s: info: not given, so they take the values of the preset (%s): %s\n",
                 path.c_str(), presetLabel(start).c_str(), missing.c_str());
    }
    if (muxer.library.empty()) {
        printOut("%s: warning: no muxer library beside the module: the record was not "
                 "checked\n",
                 path.c_str());
    }
    for (const MuxerMessage& message : muxer.messages) {
        printOut("%s: %s: muxer: %s\n", path.c_str(), severityName(message.severity),
                 message.text.c_str());
    }
    printOut("%d error%s, %d warning%s\n", tally.errors, tally.errors == 1 ? "" : "s",
             tally.warnings, tally.warnings == 1 ? "" : "s");
}

void printJson(const std::string& path, const LintReport& report, const MuxerCheck& muxer,
               const StartingRecord& start, const Tally& tally) {
    const MuxerSettings& settings = start.settings;
    JsonWriter json;
    json.beginObject();
    json.key("file").string(path);
    json.key("findings").beginArray();
    for (const Finding& finding : report.findings) {
        json.beginObject();
        json.key("line").number(finding.line);
        json.key("severity").string(severityName(finding.severity));
        json.key("kind").string(finding.kind);
        json.key("key").string(finding.key);
        json.key("value").string(finding.value);
        json.key("suggestion").stringOrNullIfEmpty(finding.suggestion);
        json.key("message").string(finding.message);
        json.endObject();
    }
    json.endArray();
    json.key("findings_not_shown").number(static_cast<int64_t>(report.more()));
    json.key("muxer").beginObject();
    json.key("checked").boolean(!muxer.library.empty());
    json.key("library").stringOrNullIfEmpty(muxer.library);
    json.key("result").number(muxer.result);
    json.key("messages").beginArray();
    for (const MuxerMessage& message : muxer.messages) {
        json.beginObject();
        json.key("severity").string(severityName(message.severity));
        json.key("text").string(message.text);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.key("settings");
    writeSettingsJson(json, settings);
    writePresetJson(json, start);
    json.key("errors").number(tally.errors);
    json.key("warnings").number(tally.warnings);
    json.key("exit_code").number(tally.exitCode());
    json.endObject();
    writeOut(json.text());
}

} // namespace

int checkFile(const hostclient::ModuleClient& module, const Presets& presets,
              const std::string& modulePath, const std::string& path, bool json) {
    if (!facts::isConfigPath(path.c_str())) {
        std::fprintf(stderr, "mp2mconfig: check needs a .cfg or .ini file, not %s\n", path.c_str());
        return EXIT_FILE_FAILED;
    }
    StartingRecord start;
    std::string reason;
    LintReport report;
    if (!presets.load(module, path, start, reason) || !lintSettingsFile(path, report)) {
        std::fprintf(stderr, "mp2mconfig: cannot check %s: %s\n", path.c_str(),
                     reason.empty() ? loadFailureReason(path).c_str() : reason.c_str());
        return EXIT_FILE_FAILED;
    }
    const MuxerSettings& settings = start.settings;
    MuxerCheck muxer = runMuxerCheck(modulePath, settings);
    bool errorMessage = false;
    for (const MuxerMessage& message : muxer.messages) {
        errorMessage = errorMessage || message.severity == Severity::Error;
    }
    // A refusal without an error message is still an error.
    if (!muxer.library.empty() && muxer.result != 0 && !errorMessage) {
        muxer.messages.push_back({Severity::Error, "the record is refused (result " +
                                                       std::to_string(muxer.result) + ")"});
    }

    Tally tally;
    for (const Finding& finding : report.findings) {
        tally.count(finding.severity);
    }
    tally.errors += static_cast<int>(report.moreErrors);
    tally.warnings += static_cast<int>(report.moreWarnings);
    tally.count(muxer.library.empty() ? Severity::Warning : Severity::Info);
    for (const MuxerMessage& message : muxer.messages) {
        tally.count(message.severity);
    }
    if (json) {
        printJson(path, report, muxer, start, tally);
    } else {
        printText(path, report, muxer, tally, start);
    }
    return tally.exitCode();
}
