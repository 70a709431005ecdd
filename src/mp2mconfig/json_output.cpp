#include "json_output.h"

#include "settings_text.h"

void writeInfoJson(JsonWriter& json, const char* name, const char* version, const char* platform) {
    json.beginObject();
    json.key("name").string(name);
    json.key("version").string(version);
    json.key("platform").string(platform);
    json.endObject();
}

void writeSettingsJson(JsonWriter& json, const MuxerSettings& settings) {
    json.beginObject();
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        json.key(field.key).number(fieldValue(settings, field));
    }
    json.endObject();
}

void writeShowJson(JsonWriter& json, const std::string& path, const MuxerSettings& settings) {
    json.beginObject();
    json.key("file").string(path);
    const char* preset = presetName(settings.mplex_type);
    json.key("preset").stringOrNull(preset);
    json.key("settings");
    writeSettingsJson(json, settings);
    json.endObject();
}
