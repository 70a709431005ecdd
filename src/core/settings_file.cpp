// Loading and saving MuxerSettings through config files, and the routing of loads.
#include "module_services.h"

#include "file_paths.h"

#include "configstore/config_binding.h"
#include "configstore/config_status.h"
#include "facts/settings_keys.h"
#include "facts/stream_extensions.h"

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

int32_t core::bindMuxerSettings(const char* direction, ConfigDocument* document,
                                MuxerSettings* settings) {
    if (document == nullptr || settings == nullptr) {
        return 1;
    }
    auto* record = reinterpret_cast<unsigned char*>(settings);
    int32_t result = 0;
    for (const facts::SettingsKey& entry : facts::settingsKeys) {
        result |= cfgBindValue(document, direction, facts::settingsSection, entry.key,
                               entry.typeName, record + entry.offset, nullptr);
    }
    return result;
}

int32_t core::loadConfigFile(MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr || isExistingNonRegularFile(path)) {
        setConfigStatus(CONFIG_NOT_REGULAR);
        return 1;
    }
    ConfigDocument* document = cfgReadFile(path);
    // A missing, empty or unreadable file reads as the single line "# config file"; one
    // whose reading failed part way must not pass for the whole file.
    if (document == nullptr || document->next == nullptr || cfgDocumentIncomplete(document)) {
        cfgFreeDocument(document);
        return 1;
    }
    // Keys the file lacks leave the caller's values in place.
    bindMuxerSettings("load", document, settings);
    cfgFreeDocument(document);
    return 0;
}

namespace {

int32_t loadSettings(MuxerSettings* settings, const char* path) {
    setConfigStatus(CONFIG_BAD_ARGUMENT);
    if (settings == nullptr || path == nullptr) {
        return 1;
    }
    if (facts::isConfigPath(path)) {
        return loadConfigFile(settings, path);
    }
    if (facts::isStreamPath(path)) {
        setConfigStatus(CONFIG_OK);
        return analyseStreamFile(settings, path);
    }
    setConfigStatus(CONFIG_UNHANDLED_EXTENSION);
    return 1;
}

int32_t saveSettings(const MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr) {
        setConfigStatus(CONFIG_BAD_ARGUMENT);
        return 1;
    }
    if (!facts::isConfigPath(path)) {
        setConfigStatus(CONFIG_UNHANDLED_EXTENSION);
        return 1;
    }
    if (isExistingNonRegularFile(path)) {
        setConfigStatus(CONFIG_NOT_REGULAR);
        return 1;
    }
    ConfigDocument* document = cfgReadFile(path);
    if (document == nullptr) {
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
        return 1;
    }
    // Saving only reads the record; the binding takes one pointer type for both directions.
    bindMuxerSettings("save", document, const_cast<MuxerSettings*>(settings));
    return cfgWriteFile(document, path, 1);
}

} // namespace

int32_t core::settingsFileLastStatus() {
    return cfgLastStatus();
}

// Nothing thrown inside may reach the host, which may be written in C.
extern "C" int32_t MP2MConfigLoad(MuxerSettings* settings, const char* path) {
    try {
        return loadSettings(settings, path);
    } catch (...) {
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
        return 1;
    }
}

extern "C" int32_t MP2MConfigSave(const MuxerSettings* settings, const char* path) {
    try {
        return saveSettings(settings, path);
    } catch (...) {
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
        return 1;
    }
}
