// --json for info, show and help: one JSON document on standard output. Field names are part
// of the program's interface (see the manual page).
#ifndef MP2MCONFIG_JSON_OUTPUT_H
#define MP2MCONFIG_JSON_OUTPUT_H

#include "json_writer.h"
#include "starting_record.h"

#include <mp2m/mp2m_module.h>

// {"name": ..., "version": ..., "platform": ...}
void writeInfoJson(JsonWriter& json, const char* name, const char* version, const char* platform);
// {"mplex_type": N, ... all 20 keys in binding order}
void writeSettingsJson(JsonWriter& json, const MuxerSettings& settings);

// "from_preset": [keys], "preset": {"type": N, "source": ...} or null: where a record's
// values came from, as members of the object being written.
void writePresetJson(JsonWriter& json, const StartingRecord& start);
// {"file": path, "preset": name, "settings": {...}, "from_preset": [...]}
void writeShowJson(JsonWriter& json, const std::string& path, const StartingRecord& start);
// {"file": path, "error": reason, "exit_code": code}: a file that gave no result.
void writeFailureJson(JsonWriter& json, const std::string& path, const std::string& reason,
                      int exitCode);
// {"commands": [...], "options": [...], "exit_codes": [...]}: the command table.
void writeCommandTableJson(JsonWriter& json);

#endif
