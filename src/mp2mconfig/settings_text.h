// MuxerSettings as config text, for reading on a terminal.
#ifndef MP2MCONFIG_SETTINGS_TEXT_H
#define MP2MCONFIG_SETTINGS_TEXT_H

#include "facts/settings_keys.h"

#include <mp2m/mp2m_module.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One field of the record, read through its row in the key table.
int64_t fieldValue(const MuxerSettings& settings, const facts::SettingsKey& field);

// The English preset name of a multiplex type, or null for a type without one.
const char* presetName(int32_t type);
// The section and its 20 keys in the module's file layout, the preset name beside
// mplex_type as a comment, and "from the preset" beside each key of fromPreset.
std::string settingsText(const MuxerSettings& settings,
                         const std::vector<std::string>& fromPreset = {});

#endif
