// The one internal entry of the module's Qt side, gui_mp2m_dialog.so, which the
// core loads from beside itself on the first dialog call.
#ifndef MP2M_DIALOG_ENTRY_H
#define MP2M_DIALOG_ENTRY_H

#include <mp2m/mp2m_module.h>

#include <cstdint>

#define MP2M_DIALOG_LIBRARY_BASENAME u"gui_mp2m_dialog"
#define MP2M_DIALOG_ENTRY_SYMBOL "mp2mShowDialog"

// What the core lends the dialog for one call: its own load and save, so that the
// dialog's Load and Save buttons run the code the host's calls run, and a process
// holds one copy of the core.
struct Mp2mCoreServices {
    MP2MConfigLoadFn load;
    MP2MConfigSaveFn save;
    // Why the last load or save of the calling thread failed: a ConfigIoStatus of the
    // config store, 0 when it did not.
    int32_t (*lastStatus)(void);
};

// Same arguments and results as MP2MConfigShowDialog (settings is never null here);
// core is never null and outlives the call.
typedef int32_t (*Mp2mShowDialogEntry)(MuxerSettings* settings, uint32_t flags, void* host,
                                       const Mp2mCoreServices* core);

#endif
