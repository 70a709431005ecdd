// A localization library that appends each language it is set to, one per line, to
// the file named by LOCALIZE_DOUBLE_RECORD.
#include <mp2m/mp2m_companion.h>

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void localizeSetLanguage(uint32_t language) {
    const char* path = std::getenv("LOCALIZE_DOUBLE_RECORD");
    if (!path) {
        return;
    }
    if (FILE* record = std::fopen(path, "a")) {
        std::fprintf(record, "%u\n", language);
        std::fclose(record);
    }
}

extern "C" __attribute__((visibility("default"))) const char* localizeConvertStr(const char*) {
    return nullptr;
}
