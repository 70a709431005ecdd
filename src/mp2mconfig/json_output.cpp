#include "json_output.h"

#include "command_table.h"
#include "exit_codes.h"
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

void writeFailureJson(JsonWriter& json, const std::string& path, const std::string& reason,
                      int exitCode) {
    json.beginObject();
    json.key("file").string(path);
    json.key("error").string(reason);
    json.key("exit_code").number(exitCode);
    json.endObject();
}

void writeCommandTableJson(JsonWriter& json) {
    json.beginObject();
    json.key("commands").beginArray();
    for (const CommandSpec& command : commandTable()) {
        json.beginObject();
        json.key("name").string(command.name);
        json.key("synopsis").string(commandSynopsis(command));
        json.key("summary").string(command.summary);
        json.key("options").beginArray();
        for (OptionId id : command.options) {
            json.string(optionSpec(id).longName);
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.key("options").beginArray();
    for (const OptionSpec& option : optionTable()) {
        json.beginObject();
        json.key("name").string(option.longName);
        json.key("short");
        if (option.shortName != 0) {
            json.string(std::string("-") + option.shortName);
        } else {
            json.null();
        }
        json.key("value");
        if (option.value != nullptr) {
            json.string(optionValueSynopsis(option));
        } else {
            json.null();
        }
        json.key("global").boolean(option.global);
        json.key("help").string(option.help);
        json.endObject();
    }
    json.endArray();
    json.key("exit_codes").beginArray();
    for (const ExitCodeSpec& exit : exitCodeTable()) {
        json.beginObject();
        json.key("code").number(exit.code);
        json.key("meaning").string(exit.meaning);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writePresetJson(JsonWriter& json, const StartingRecord& start) {
    json.key("from_preset").beginArray();
    for (const std::string& key : start.fromPreset) {
        json.string(key);
    }
    json.endArray();
    json.key("preset_start");
    if (start.preset) {
        json.beginObject();
        json.key("type").number(start.presetType);
        json.key("source").string(start.source);
        json.endObject();
    } else {
        json.null();
    }
}

void writeShowJson(JsonWriter& json, const std::string& path, const StartingRecord& start) {
    json.beginObject();
    json.key("file").string(path);
    json.key("preset").stringOrNull(presetName(start.settings.mplex_type));
    json.key("settings");
    writeSettingsJson(json, start.settings);
    writePresetJson(json, start);
    json.endObject();
}
