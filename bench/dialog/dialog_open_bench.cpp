// Opens the settings dialog the way a host without its own Qt application does, through
// the module's exported API, and times each call until the dialog has been painted;
// the same for a bare QDialog of the same widgets in a fresh QApplication. Each open is
// closed by the exposure probe.
//
//   dialog_open_bench module MODULE.so COUNT
//   dialog_open_bench bare COUNT
//   dialog_open_bench skinned COUNT     (the bare dialog with the module's skin and icons)
//
// Prints one line per open: "open <microseconds>".
#include "bare_dialog.h"
#include "exposure_probe.h"

#include <mp2m/mp2m_module.h>

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace {

// Qt keeps argc and argv for the application's lifetime.
int appArgc = 1;
char appName[] = "dialog_open_bench";
char* appArgv[] = {appName, nullptr};

int fail(const char* message) {
    std::fprintf(stderr, "dialog_open_bench: %s\n", message);
    return 2;
}

void printOpen(BenchClock::time_point start) {
    const auto painted = lastDialogPainted();
    if (painted < start) {
        std::fprintf(stderr, "dialog_open_bench: the dialog was never painted\n");
        std::exit(3);
    }
    std::printf(
        "open %lld\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::microseconds>(painted - start).count()));
}

int openThroughModule(const char* modulePath, int count) {
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return fail(dlerror());
    auto getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(module, "MP2MConfigGetAPIExt"));
    if (!getApi)
        return fail("no MP2MConfigGetAPIExt");
    auto showDialog = reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG));
    if (!showDialog)
        return fail("no dialog service");
    for (int i = 0; i < count; ++i) {
        MuxerSettings settings{};
        settings.mplex_type = MPLEX_DVD;
        const auto start = BenchClock::now();
        const int32_t result = showDialog(&settings,
                                          MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE |
                                              MP2M_DLG_COLOR_MESSAGES,
                                          nullptr);
        if (result != MP2M_DIALOG_REJECTED)
            return fail("the dialog call did not end as a rejected dialog");
        printOpen(start);
    }
    // The module keeps Qt loaded on purpose; leaving without unloading it is what hosts do.
    return 0;
}

int openBare(int count, QDialog* (*build)()) {
    for (int i = 0; i < count; ++i) {
        const auto start = BenchClock::now();
        {
            QApplication application(appArgc, appArgv);
            std::unique_ptr<QDialog> dialog(build());
            QApplication::setActiveWindow(dialog.get());
            dialog->exec();
        }
        printOpen(start);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    armExposureProbe();
    if (argc == 4 && std::strcmp(argv[1], "module") == 0)
        return openThroughModule(argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "bare") == 0)
        return openBare(std::atoi(argv[2]), buildBareDialog);
    if (argc == 3 && std::strcmp(argv[1], "skinned") == 0)
        return openBare(std::atoi(argv[2]), buildSkinnedBareDialog);
    std::fprintf(stderr,
                 "usage: dialog_open_bench module MODULE.so COUNT | bare COUNT | skinned COUNT\n");
    return 1;
}
