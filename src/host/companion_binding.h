// Module-wide binding of the muxer library's two services for the dialog.
#ifndef MP2M_COMPANION_BINDING_H
#define MP2M_COMPANION_BINDING_H

#include <mp2m/mp2m_companion.h>

#include "loader/dynamic_library.h"

#include <cstdint>

namespace host {

extern loader::DynamicLibrary* muxerLibrary;
extern loader::DynamicLibrary* streamInfoLibrary;
// Always the library's function or a local fallback once bound.
extern MpegOutMP2MuxDefaultsFn muxDefaults;
extern MpegOutMP2MuxChkSettingsFn muxCheckSettings;

int32_t localMuxDefaults(MuxerSettings* settings, int32_t type);
int32_t localMuxCheckSettings(Mp2mNameResolver resolve, MuxerSettings* settings, intptr_t reserved1,
                              intptr_t reserved2);

int32_t bindCompanionLibraries();
// Unloads the muxer library, then the stream-info library.
void releaseCompanionLibraries();

} // namespace host

#endif
