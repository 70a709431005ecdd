// The core's load and save as the dialog reaches them: lent by the core for each
// dialog call, so the dialog never carries a second copy of the config store.
#ifndef MP2M_CORE_SERVICES_H
#define MP2M_CORE_SERVICES_H

#include "core/dialog_entry.h"

// Null detaches; without services every load and save fails (result 1).
void setCoreServices(const Mp2mCoreServices* services);
int32_t coreLoad(MuxerSettings* settings, const char* path);
int32_t coreSave(const MuxerSettings* settings, const char* path);
// Why the last coreLoad or coreSave failed (a ConfigIoStatus); 0 when unknown.
int32_t coreLastStatus();

#endif
