/* Stand-in for the module's Qt side: records what the dialog call was handed. */
#include <mp2m/mp2m_module.h>

#include <string.h>

#include "platform/export.h"
#define EXPORTED MP2M_EXPORT

#ifndef DIALOG_DOUBLE_NO_ENTRY
EXPORTED int32_t mp2mShowDialog(MuxerSettings* settings, uint32_t flags, void* host,
                                const void* core) {
    (void)core; /* the core's load and save, which a stand-in does not need */
    /* Survives between calls only while the library stays loaded. */
    static uint8_t calls = 0;
    ++calls;
    memcpy(settings->reserved, &flags, sizeof flags);
    memcpy(settings->reserved + 8, &host, sizeof host);
    settings->reserved[16] = calls;
    return calls == 1 ? MP2M_DIALOG_ACCEPTED : MP2M_DIALOG_REJECTED;
}
#else
EXPORTED int32_t mp2mSomethingElse(void) {
    return 0;
}
#endif
