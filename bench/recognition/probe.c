/* Smallest host of the stream-info library: loads it, analyses one file, prints the
 * stream kind and sub-type. Exit status 0 when recognised, 3 otherwise. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "mp2m/mp2m_companion.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIBRARY FILE\n", argv[0]);
        return 1;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    MpegInInfoInitFn init = (MpegInInfoInitFn)dlsym(library, "mpegInInfoInit");
    MpegInGetInfoFn getInfo = (MpegInGetInfoFn)dlsym(library, "mpegInGetInfo");
    MpegInInfo* info = calloc(1, sizeof *info);
    if (!init || !getInfo || !info)
        return 2;
    init(info);
    info->path = argv[2];
    int status = getInfo(info);
    if (status == 0)
        printf("kind %d sub-type %d%s\n", info->stream_kind, info->subtype,
               info->has_subtype ? "" : " (none)");
    free(info);
    dlclose(library);
    return status == 0 ? 0 : 3;
}
