/*
 * A minimal host of the configuration module: loads the module at run time, loads a
 * settings file (or derives settings from an MPEG file) and prints its multiplex type.
 * Given an output file as well, it opens the settings dialog and saves what the user
 * accepts there.
 *
 * Build it through the CMake package (CMakeLists.txt beside this file) or pkg-config:
 *   cc $(pkg-config --cflags mp2m) \
 *      -DMP2M_MODULE_FILE="\"$(pkg-config --variable=module mp2m)\"" host.c -o host -ldl
 */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <mp2m/mp2m_module.h>

#ifndef MP2M_MODULE_FILE
#define MP2M_MODULE_FILE "gui_mp2m.so"
#endif

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s FILE [OUT.cfg]\n", argv[0]);
        return 2;
    }
    void* module = dlopen(MP2M_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        fprintf(stderr, "cannot load the module: %s\n", dlerror());
        return 1;
    }
    MP2MConfigGetAPIExtFn getApi = (MP2MConfigGetAPIExtFn)dlsym(module, "MP2MConfigGetAPIExt");
    if (!getApi) {
        fprintf(stderr, "not a configuration module\n");
        return 1;
    }
    MP2MConfigLoadFn load = (MP2MConfigLoadFn)getApi(MP2M_API_LOAD);
    MP2MConfigSaveFn save = (MP2MConfigSaveFn)getApi(MP2M_API_SAVE);
    MP2MConfigShowDialogFn edit = (MP2MConfigShowDialogFn)getApi(MP2M_API_SHOW_DIALOG);

    MuxerSettings settings;
    memset(&settings, 0, sizeof settings);
    if (load(&settings, argv[1]) != 0) { /* a .cfg/.ini file, or an MPEG file */
        fprintf(stderr, "%s: not loaded\n", argv[1]);
        return 1;
    }
    printf("mplex_type = %d\n", (int)settings.mplex_type);

    int result = 0;
    if (argc == 3 &&
        edit(&settings,
             MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES,
             NULL) == MP2M_DIALOG_ACCEPTED) {
        result = save(&settings, argv[2]);
    }
    dlclose(module);
    return result;
}
