// Any bytes as a config file: reading never fails; writing a parsed document and
// reading it back gives the same nodes, and writing that again gives the same bytes.
#include "configstore/config_document.h"
#include "fuzz_scratch.h"

#include <cstdlib>
#include <cstring>

namespace {
bool sameNode(const ConfigNode* a, const ConfigNode* b) {
    return a->kind == b->kind && std::strcmp(a->name, b->name) == 0 &&
           std::strcmp(a->value, b->value) == 0 && std::strcmp(a->comment, b->comment) == 0;
}

void requireSameNodes(const ConfigNode* a, const ConfigNode* b) {
    for (; a && b; a = a->next, b = b->next)
        if (!sameNode(a, b))
            std::abort();
    if (a || b)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = scratchPath("input.cfg");
    static const std::string first = scratchPath("first.cfg");
    static const std::string second = scratchPath("second.cfg");
    writeScratch(input, data, size);

    ConfigDocument* parsed = cfgReadFile(input.c_str());
    ConfigDocument* reference = cfgReadFile(input.c_str());
    if (cfgWriteFile(parsed, first.c_str(), 1) != 0)
        std::abort();
    ConfigDocument* reread = cfgReadFile(first.c_str());
    requireSameNodes(reference, reread);
    cfgFreeDocument(reference);

    if (cfgWriteFile(reread, second.c_str(), 1) != 0)
        std::abort();
    if (readScratch(first) != readScratch(second))
        std::abort();
    return 0;
}
