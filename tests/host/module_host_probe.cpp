// A host that is no Qt program: loads the module by path and opens the dialog in the
// module's own application over the X11 window whose id it is given.
#include "process_state_digest.h"

#include <mp2m/mp2m_module.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    const auto getApi =
        reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(module, "MP2MConfigGetAPIExt"));
    const auto showDialog =
        getApi ? reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG)) : nullptr;
    if (!showDialog) {
        return 1;
    }
    MuxerSettings settings{};
    settings.mplex_type = MPLEX_DVD;
    void* hostWindow = reinterpret_cast<void*>(std::strtoull(argv[2], nullptr, 0));
    // What the host can see of its process, before and after: it keeps the C locale for
    // its numbers, as C programs do until they call setlocale.
    std::printf("before: %s\n", processStateDigest().c_str());
    const int32_t result = showDialog(&settings, MP2M_DLG_SHOW_OPTION_PAGES, hostWindow);
    std::printf("after: %s\n", processStateDigest().c_str());
    std::printf("result %d\n", result);
    dlclose(module);
    return 0;
}
