// The record a command starts from: the preset of the file's type (the muxer library's
// defaults, else the module's own), with the file loaded over it. The module's load keeps
// merging into whatever record a host hands it; only this program chooses its start.
#ifndef MP2MCONFIG_STARTING_RECORD_H
#define MP2MCONFIG_STARTING_RECORD_H

#include "hostclient/companion_library.h"
#include "hostclient/module_client.h"

#include <mp2m/mp2m_module.h>

#include <string>
#include <vector>

struct StartingRecord {
    MuxerSettings settings{};
    // The keys the file does not give, whose values are the preset's; empty for an MPEG
    // file, whose record is the module's defaults for the type it holds.
    std::vector<std::string> fromPreset;
    bool preset = false;     // a preset was the start
    int32_t presetType = 0;  // its type
    const char* source = ""; // "the muxer library's defaults" or "the module's own defaults"
};

class Presets {
public:
    // The muxer library beside the module at modulePath, when there is one; empty for none.
    // It is loaded on the first preset asked for: an MPEG file's record needs none.
    explicit Presets(const std::string& modulePath) : modulePath(modulePath) {}

    // The preset of type: the whole record as the dialog's restore button gives it.
    void fill(int32_t type, StartingRecord& record) const;
    // Loads path through the module over the preset of the type the file names; false
    // with the reason when the module does not load it.
    bool load(const hostclient::ModuleClient& module, const std::string& path,
              StartingRecord& record, std::string& reason) const;

private:
    // One reading of a settings file: its type, its values over that type's preset, and
    // which keys it leaves to the preset.
    bool readSettingsFile(const hostclient::ModuleClient& module, const std::string& path,
                          StartingRecord& record, std::string& reason) const;
    // The muxer library, opened once; null when there is none.
    const hostclient::MuxerLibrary* muxerLibrary() const;

    std::string modulePath;
    mutable hostclient::MuxerLibrary muxer;
    mutable bool muxerTried = false;
    mutable bool haveMuxer = false;
};

#endif
