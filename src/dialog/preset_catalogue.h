// The preset list's catalogue: translated display name -> multiplex type.
#ifndef MP2M_PRESET_CATALOGUE_H
#define MP2M_PRESET_CATALOGUE_H

#include <QMap>
#include <QString>
#include <QStringList>

using PresetMap = QMap<QString, int>;

// The 22 presets, names translated in the "MPEG2MuxerDlg" context. A name that a
// translation repeats keeps the type of the later entry.
PresetMap buildPresetMap();

// 0 ("MPEG-1") for a name that is not in the catalogue.
int presetType(const PresetMap& presets, const QString& name);
// The first name in key order with that type, or the empty text.
QString presetName(const PresetMap& presets, int type);
// Every name with that type, in key order; empty when the type has no preset.
QStringList presetNames(const PresetMap& presets, int type);

// Maps a type without preset (stream-analysis results and the like) towards one.
// Applied once; a few results need a second pass, anything unknown becomes "Turned OFF".
int normalizeMuxerType(int type);

#endif
