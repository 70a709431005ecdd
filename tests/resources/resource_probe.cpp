// A library that carries the dialog's resources, as the module's Qt side does.
#include <QtGlobal>

// The macro declares the registration function where it stands, so it must be used
// at global scope and outside C linkage.
static void registerResources() {
    Q_INIT_RESOURCE(dlg_mp2m);
}

extern "C" __attribute__((visibility("default"))) void probeRegisterAgain() {
    registerResources();
}
