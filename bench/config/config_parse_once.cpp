// One parse of a config file in a process of its own, as a program that reads its
// settings once meets it: the process start, the heap grown from nothing, the parse.
//
//   config_parse_once write-million|write-large PATH   writes the benchmark's file
//   config_parse_once ours|inih PATH                   parses it once
#include "configstore/config_document.h"

#include "bench_files.h"

#include <ini.h>

#include <cstdio>
#include <cstring>

namespace {

int countEntry(void* user, const char*, const char*, const char*) {
    ++*static_cast<long*>(user);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: config_parse_once write-million|write-large|ours|inih PATH\n");
        return 1;
    }
    const char* how = argv[1];
    const char* path = argv[2];
    if (std::strcmp(how, "write-million") == 0) {
        writeMillionLineFile(path);
        return 0;
    }
    if (std::strcmp(how, "write-large") == 0) {
        writeLargeFile(path);
        return 0;
    }
    if (std::strcmp(how, "ours") == 0) {
        ConfigDocument* document = cfgReadFile(path);
        if (document == nullptr) {
            return 2;
        }
        cfgFreeDocument(document);
        return 0;
    }
    if (std::strcmp(how, "inih") == 0) {
        long entries = 0;
        return ini_parse(path, countEntry, &entries) < 0 ? 2 : 0;
    }
    return 1;
}
