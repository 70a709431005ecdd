/* A host that loads the module once and calls its Load on every file named on standard
 * input, one a line; prints how many were recognised and its resident memory growth.
 * Each Load still loads and unloads the stream-info library, unless the library file is
 * given as well: then this host holds it for the whole run, as mp2mconfig does over many
 * files, and each Load's load and unload only count references. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "mp2m/mp2m_module.h"

static long residentKiB(void) {
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmRSS:", 6) == 0) {
            kib = atol(line + 6);
        }
    }
    if (status) {
        fclose(status);
    }
    return kib;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: %s MODULE [STREAM_INFO_LIBRARY] < LIST\n", argv[0]);
        return 1;
    }
    void* held = argc == 3 ? dlopen(argv[2], RTLD_NOW | RTLD_LOCAL) : NULL;
    if (argc == 3 && !held) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    MP2MConfigGetAPIExtFn getApi = (MP2MConfigGetAPIExtFn)dlsym(module, "MP2MConfigGetAPIExt");
    MP2MConfigLoadFn load = getApi ? (MP2MConfigLoadFn)getApi(MP2M_API_LOAD) : NULL;
    if (!load) {
        return 2;
    }
    char path[4096];
    long files = 0, recognised = 0, first = -1;
    while (fgets(path, sizeof path, stdin)) {
        path[strcspn(path, "\n")] = '\0';
        MuxerSettings settings;
        memset(&settings, 0, sizeof settings);
        recognised += load(&settings, path) == 0;
        if (++files == 10) {
            first = residentKiB();
        }
    }
    printf("%ld %ld %ld\n", files, recognised, residentKiB() - first);
    dlclose(module);
    if (held) {
        dlclose(held);
    }
    return 0;
}
