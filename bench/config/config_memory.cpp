// Peak memory of reading one config file: the process's peak resident size before and
// after cfgReadFile, with the document still held, and what the document reserved.
//
//   config_memory large|million
#include "configstore/config_document.h"

#include "bench_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "large") != 0 && std::strcmp(argv[1], "million") != 0)) {
        std::fprintf(stderr, "usage: config_memory large|million\n");
        return 1;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "mp2m-memory-XXXXXX").string();
    if (!mkdtemp(dir.data()))
        return 1;
    const bool large = std::strcmp(argv[1], "large") == 0;
    const std::string path =
        large ? writeLargeFile(dir + "/large.ini") : writeMillionLineFile(dir + "/million.ini");
    struct stat status {};
    stat(path.c_str(), &status);
    const long before = peakKilobytes();
    ConfigDocument* document = cfgReadFile(path.c_str());
    const long after = peakKilobytes();
    long nodes = 0;
    for (const ConfigNode* node = document; node; node = node->next)
        ++nodes;
    // file bytes, nodes, peak before (KB), peak after (KB)
    std::printf("%lld %ld %ld %ld\n", static_cast<long long>(status.st_size), nodes, before, after);
    cfgFreeDocument(document);
    std::filesystem::remove_all(dir);
    return 0;
}
