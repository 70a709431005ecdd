// Any bytes as a config file, updated as a save updates it (keys of the settings section
// set, the section added when missing): the set values read back from the written file,
// and every line the update did not touch is there as before, in the same order.
#include "configstore/config_document.h"
#include "configstore/config_text.h"
#include "configstore/config_write_steps.h"
#include "fuzz_scratch.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {
const char* const section = "MP2M Settings";
const char* const keys[] = {"mplex_type", "sectors_delay", "sector_size", "VBR_multiplex",
                            "set_broken_link"};

int skipSync(int) {
    return 0;
}
int skipDirectorySync(const char*) {
    return 0;
}

// A line kept verbatim is written verbatim; any other keeps its fields.
bool sameNode(const ConfigNode* a, const ConfigNode* b) {
    if (a->verbatim() && (!b->verbatim() || a->verbatimLength != b->verbatimLength ||
                          std::memcmp(a->verbatim(), b->verbatim(), a->verbatimLength) != 0)) {
        return false;
    }
    return a->kind == b->kind && std::strcmp(a->name, b->name) == 0 &&
           std::strcmp(a->value, b->value) == 0 && std::strcmp(a->comment, b->comment) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.syncFile = skipSync; // scratch files need not survive a power cut
    steps.syncDirectory = skipDirectorySync;
    setConfigWriteSteps(&steps);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchPath("input.cfg");
    static const std::string output = scratchPath("output.cfg");
    writeScratch(input, data, size);

    ConfigDocument* document = cfgReadFile(input.c_str());
    ConfigDocument* reference = cfgReadFile(input.c_str());
    std::set<const ConfigNode*> updated; // in the reference
    const size_t keyCount = size % (std::size(keys) + 1);
    for (size_t i = 0; i < keyCount; ++i) {
        updated.insert(findKeyNode(reference, section, keys[i]));
        cfgSetValue(document, section, keys[i], "fuzz 1");
    }
    if (cfgWriteFile(document, output.c_str(), 1) != 0) {
        std::abort();
    }

    ConfigDocument* reread = cfgReadFile(output.c_str());
    for (size_t i = 0; i < keyCount; ++i) {
        const char* value = cfgFindValue(reread, section, keys[i]);
        if (!value || std::strcmp(value, "fuzz 1") != 0) {
            std::abort();
        }
    }
    // The untouched lines of the reference are a subsequence of the written ones.
    const ConfigNode* written = reread;
    for (const ConfigNode* node = reference; node; node = node->next) {
        if (updated.count(node)) {
            continue;
        }
        while (written && !sameNode(node, written)) {
            written = written->next;
        }
        if (!written) {
            std::abort();
        }
        written = written->next;
    }
    cfgFreeDocument(reference);
    cfgFreeDocument(reread);
    return 0;
}
