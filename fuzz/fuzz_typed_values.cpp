// Any text through every typed conversion, as a single value and as an array, both
// directions: no crash, no overflow, and arrays report what they hold.
#include "configstore/config_binding.h"
#include "configstore/config_document.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const typeNames[] = {"byte",  "short", "uint8", "int8", "uint16", "int16",   "uint32",
                                 "int32", "int",   "int64", "dbl",  "str",    "unlisted"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* value = text.c_str(); // stops at the first NUL, as a C text does

    cfgParseInt32(value);
    cfgParseInt64(value);

    ConfigDocument* doc = cfgNewSection("S", nullptr);
    cfgSetValue(doc, "S", "k", value);
    for (const char* type : typeNames) {
        int32_t count = 0;
        void* array = cfgParseArray(value, &count, type);
        if ((array == nullptr) != (count == 0) || count < 0)
            std::abort();
        std::free(array);

        alignas(8) unsigned char field[64] = {};
        cfgBindValue(doc, "load", "S", "k", type, field, nullptr);
        if (std::strcmp(type, "str") != 0) // a loaded "str" points into the document
            cfgBindValue(doc, "save", "S", "k2", type, field, nullptr);
    }
    cfgFreeDocument(doc);
    return 0;
}
