#include "command_conform.h"

#include "companion_libraries.h"
#include "exit_codes.h"
#include "file_diagnosis.h"
#include "json_writer.h"
#include "program_output.h"

#include "conformance/conformance_check.h"
#include "facts/multiplex_types.h"

#include <cstdio>

namespace {

std::string typeLabel(int32_t type) {
    const char* name = facts::multiplexTypeName(type);
    return std::to_string(type) + (name ? std::string(" (") + name + ")" : std::string());
}

void printJson(const std::string& file, bool typeKnown, int32_t type,
               const conformance::Report& report, const std::string& problem, int code) {
    JsonWriter json;
    json.beginObject();
    json.key("file").string(file);
    json.key("type");
    if (typeKnown) {
        json.number(type);
    } else {
        json.null();
    }
    json.key("conforms").boolean(code == EXIT_OK);
    json.key("problem");
    if (problem.empty()) {
        json.null();
    } else {
        json.string(problem);
    }
    json.key("findings").beginArray();
    for (const conformance::Finding& finding : report.findings) {
        json.beginObject();
        json.key("severity")
            .string(finding.severity == conformance::Severity::Error ? "error" : "warning");
        json.key("what").string(finding.what);
        json.key("where").string(finding.where);
        json.key("rule").string(finding.rule);
        json.endObject();
    }
    json.endArray();
    json.key("exit_code").number(code);
    json.endObject();
    writeOut(json.text());
}

// Why a file that the stream-info library could not read is no file to check at all (gone,
// a folder or device, not ours to read), or empty when it is a file of no known type.
std::string unreadableReason(const std::string& file) {
    const ConfigIoStatus status = diagnoseLoad(file);
    if (status == CONFIG_NO_SUCH_FILE || status == CONFIG_NOT_REGULAR ||
        status == CONFIG_PERMISSION) {
        return "cannot read it: " + loadFailureReason(file);
    }
    return {};
}

int conformFile(const hostclient::StreamInfoLibrary* library, const std::string& file,
                bool typeGiven, int32_t type, bool json) {
    std::string problem;
    int code = EXIT_OK;
    bool typeKnown = typeGiven;
    if (!typeGiven) {
        const Recognition recognition = recogniseStream(*library, file);
        typeKnown = recognition.recognised;
        type = recognition.type;
        if (!recognition.library) {
            problem = "no stream-info library to tell its type: give --type";
            code = EXIT_NO_MODULE;
        } else if (!recognition.recognised) {
            problem = unreadableReason(file);
            code = EXIT_FILE_FAILED;
            if (problem.empty()) {
                problem = recognition.elementary
                              ? "an elementary stream, not a multiplex: conform checks program "
                                "and transport streams (--type checks it as one)"
                              : "not recognised as an MPEG stream: give --type to check it as one";
                code = EXIT_NOT_ASKED_TYPE;
            }
        } else if (recognition.informationFile) {
            problem = "a disc's information file, which names the type but holds no stream: "
                      "check the stream files it describes (.VOB, .VRO)";
            code = EXIT_NOT_ASKED_TYPE;
        }
    }
    conformance::Report report;
    if (code == EXIT_OK && !conformance::hasRules(type)) {
        problem = "multiplex type " + typeLabel(type) + " has no rules here";
        code = EXIT_REFUSED;
    }
    if (code == EXIT_OK) {
        report = conformance::checkStreamFile(file, type);
        if (!report.facts.opened) {
            problem = "cannot read it: " + report.facts.problem;
            code = EXIT_FILE_FAILED;
        } else if (!report.passed()) {
            code = EXIT_NOT_ASKED_TYPE;
        }
    }
    if (json) {
        printJson(file, typeKnown, type, report, problem, code);
        return code;
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "mp2mconfig: %s: %s\n", file.c_str(), problem.c_str());
        return code;
    }
    for (const conformance::Finding& finding : report.findings) {
        printOut("%s: %s\n", file.c_str(), conformance::findingText(finding).c_str());
    }
    printOut("%s: %s multiplex type %s\n", file.c_str(),
             code == EXIT_OK ? "conforms to" : "does not conform to", typeLabel(type).c_str());
    return code;
}

} // namespace

int conformFiles(hostclient::ModuleClient& module, FileList& files, bool typeGiven, int32_t type,
                 bool json) {
    // Only a file whose type is not given is recognised.
    const hostclient::StreamInfoLibrary* library = typeGiven ? nullptr : &module.holdStreamInfo();
    int worst = EXIT_OK;
    std::string file;
    while (!outputLost() && files.next(file)) {
        const int code = conformFile(library, file, typeGiven, type, json);
        worst = code > worst ? code : worst;
    }
    return worst;
}
