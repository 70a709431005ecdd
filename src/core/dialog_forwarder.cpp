// The dialog call: the Qt side lives in a library of its own beside the module, so
// that hosts which never open the dialog never load Qt.
#include "module_services.h"

#include "dialog_entry.h"
#include "loader/dynamic_library.h"

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

using loader::DynamicLibrary;
using loader::releaseDynamicLibrary;

namespace {

// Loaded on the first dialog call and kept: Qt cannot be unloaded safely once started.
// The loader object is made then too, so that a load of the module clears no 4 KB of it.
DynamicLibrary* dialogLibrary = nullptr;
Mp2mShowDialogEntry showDialogEntry = nullptr;

// The object goes with the module; the library it loaded stays.
struct DialogLibraryRelease {
    DialogLibraryRelease() = default;
    DialogLibraryRelease(const DialogLibraryRelease&) = delete;
    DialogLibraryRelease& operator=(const DialogLibraryRelease&) = delete;
    ~DialogLibraryRelease() { delete dialogLibrary; }
} dialogLibraryRelease;

Mp2mShowDialogEntry dialogEntry() {
    if (showDialogEntry != nullptr) {
        return showDialogEntry;
    }
    if (dialogLibrary == nullptr) {
        dialogLibrary = new DynamicLibrary();
    }
    if (dialogLibrary->load(MP2M_DIALOG_LIBRARY_BASENAME) == 1) {
        showDialogEntry =
            reinterpret_cast<Mp2mShowDialogEntry>(dialogLibrary->resolve(MP2M_DIALOG_ENTRY_SYMBOL));
        if (showDialogEntry == nullptr) {
            // Not ours: let it go and try again on the next call.
            dialogLibrary->unload();
        }
    }
    return showDialogEntry;
}

} // namespace

extern "C" int32_t MP2MConfigShowDialog(MuxerSettings* settings, uint32_t flags, void* host) {
    if (settings == nullptr) {
        return MP2M_DIALOG_NOT_SHOWN;
    }
    try {
        Mp2mShowDialogEntry entry = dialogEntry();
        if (entry == nullptr) {
            return MP2M_DIALOG_NOT_SHOWN;
        }
        static const Mp2mCoreServices core = {MP2MConfigLoad, MP2MConfigSave,
                                              settingsFileLastStatus};
        return entry(settings, flags, host, &core);
    } catch (...) {
        return MP2M_DIALOG_NOT_SHOWN;
    }
}
