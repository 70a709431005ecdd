#include "starting_record.h"

#include "file_diagnosis.h"

#include "configstore/config_document.h"
#include "facts/multiplex_types.h"
#include "facts/settings_keys.h"
#include "facts/stream_extensions.h"
#include "platform/file_status.h"

#include <cstring>

const hostclient::MuxerLibrary* Presets::muxerLibrary() const {
    if (!muxerTried) {
        muxerTried = true;
        // No module path: no library, rather than one looked for in the current folder.
        haveMuxer = !modulePath.empty() && muxer.open(modulePath);
    }
    return haveMuxer ? &muxer : nullptr;
}

void Presets::fill(int32_t type, StartingRecord& record) const {
    std::memset(&record.settings, 0, sizeof record.settings);
    record.preset = true;
    record.presetType = type;
    if (const hostclient::MuxerLibrary* library = muxerLibrary()) {
        // As the dialog's restore does: the type first, then the library fills the record.
        MuxerSettings defaults = {};
        defaults.mplex_type = type;
        library->defaults(&defaults, type);
        record.settings = defaults;
        record.settings.mplex_type = type;
        record.source = "the muxer library's defaults";
        return;
    }
    if (facts::fillTypeDefaults(record.settings, type) != 0) {
        std::memset(&record.settings, 0, sizeof record.settings);
    }
    record.settings.mplex_type = type;
    record.source = "the module's own defaults";
}

bool Presets::load(const hostclient::ModuleClient& module, const std::string& path,
                   StartingRecord& record, std::string& reason) const {
    if (!facts::isConfigPath(path.c_str())) {
        // An MPEG file: the module replaces the whole record by the defaults of its type.
        record = StartingRecord{};
        if (module.load(&record.settings, path.c_str()) != 0) {
            reason = loadFailureReason(path);
            return false;
        }
        return true;
    }
    // The file is read three times (its type, its values, the keys it holds). A save that
    // lands in between would give the type and values of one version with the keys of the
    // other, so the reads are taken again while the file is not the one they began with:
    // a save renames a new file over it, or, where the folder refuses that, rewrites it.
    for (int attempt = 0;; ++attempt) {
        platform::FileStatus before;
        const bool known = platform::fileStatus(path.c_str(), true, before) == 0;
        if (!readSettingsFile(module, path, record, reason)) {
            return false;
        }
        platform::FileStatus after;
        if (!known || attempt == 31 ||
            (platform::fileStatus(path.c_str(), true, after) == 0 &&
             platform::sameIdentity(before, after) && before.size == after.size)) {
            return true;
        }
    }
}

bool Presets::readSettingsFile(const hostclient::ModuleClient& module, const std::string& path,
                               StartingRecord& record, std::string& reason) const {
    // The file's type, read as the module reads it; a file without one is of type 0.
    MuxerSettings typeOnly = {};
    if (module.load(&typeOnly, path.c_str()) != 0) {
        reason = loadFailureReason(path);
        return false;
    }
    fill(typeOnly.mplex_type, record);
    if (module.load(&record.settings, path.c_str()) != 0) {
        reason = loadFailureReason(path);
        return false;
    }
    record.fromPreset.clear();
    ConfigDocument* document = cfgReadFile(path.c_str());
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        if (cfgFindValue(document, facts::settingsSection, field.key) == nullptr) {
            record.fromPreset.push_back(field.key);
        }
    }
    cfgFreeDocument(document);
    return true;
}
