// Any bytes as a config file: reading never fails; writing a parsed document and
// reading it back gives the same nodes (lines kept verbatim included), and writing
// that again gives the same bytes.
#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"
#include "fuzz_scratch.h"

#include <cstdlib>
#include <cstring>

namespace {
// A line kept verbatim comes back verbatim, byte for byte. A line written from its fields
// may come back verbatim (the aligned layout can take it past a part's limit) as long as
// its fields are the same; the second write checks that its bytes stay put.
bool sameVerbatim(const ConfigNode* a, const ConfigNode* b) {
    return a->verbatim() == nullptr ||
           (b->verbatim() && a->verbatimLength == b->verbatimLength &&
            std::memcmp(a->verbatim(), b->verbatim(), a->verbatimLength) == 0);
}

bool sameNode(const ConfigNode* a, const ConfigNode* b) {
    return a->kind == b->kind && std::strcmp(a->name, b->name) == 0 &&
           std::strcmp(a->value, b->value) == 0 && std::strcmp(a->comment, b->comment) == 0 &&
           sameVerbatim(a, b);
}

void requireSameNodes(const ConfigNode* a, const ConfigNode* b) {
    for (; a && b; a = a->next, b = b->next) {
        if (!sameNode(a, b)) {
            std::abort();
        }
    }
    if (a || b) {
        std::abort();
    }
}

int skipSync(int) {
    return 0;
}
int skipDirectorySync(const char*) {
    return 0;
}

// Scratch files need not survive a power cut; leaving out fsync keeps runs fast.
void skipDiskSyncs() {
    static ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.syncFile = skipSync;
    steps.syncDirectory = skipDirectorySync;
    setConfigWriteSteps(&steps);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    skipDiskSyncs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchPath("input.cfg");
    static const std::string first = scratchPath("first.cfg");
    static const std::string second = scratchPath("second.cfg");
    writeScratch(input, data, size);

    ConfigDocument* parsed = cfgReadFile(input.c_str());
    ConfigDocument* reference = cfgReadFile(input.c_str());
    if (cfgWriteFile(parsed, first.c_str(), 1) != 0) {
        std::abort();
    }
    ConfigDocument* reread = cfgReadFile(first.c_str());
    requireSameNodes(reference, reread);
    cfgFreeDocument(reference);

    if (cfgWriteFile(reread, second.c_str(), 1) != 0) {
        std::abort();
    }
    if (readScratch(first) != readScratch(second)) {
        std::abort();
    }
    return 0;
}
