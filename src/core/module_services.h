// The module's services as the core and its Qt side call them internally.
#ifndef MP2M_MODULE_SERVICES_H
#define MP2M_MODULE_SERVICES_H

#include <mp2m/mp2m_module.h>

#include "configstore/config_document.h"

#include <cstdint>

extern "C" {
int32_t MP2MConfigGetInfo(int32_t query, void* out);
int32_t MP2MConfigLoad(MuxerSettings* settings, const char* path);
int32_t MP2MConfigSave(const MuxerSettings* settings, const char* path);
int32_t MP2MConfigShowDialog(MuxerSettings* settings, uint32_t flags, void* host);
}

// The core's own, behind the exported services.
namespace core {

int32_t loadConfigFile(MuxerSettings* settings, const char* path);
// Why the last MP2MConfigLoad or MP2MConfigSave of this thread failed: a ConfigIoStatus.
int32_t settingsFileLastStatus();
// direction is "load" or "save"; OR of the 20 binding results.
int32_t bindMuxerSettings(const char* direction, ConfigDocument* document, MuxerSettings* settings);

int32_t analyseStreamFile(MuxerSettings* settings, const char* path);
void applyBuiltinDefaults(MuxerSettings* settings, int32_t type);

} // namespace core

#endif
