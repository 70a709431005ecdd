#include "preset_catalogue.h"

#include "facts/multiplex_types.h"

#include <QCoreApplication>

namespace {

struct TypeMapping {
    int from;
    int to;
};

const TypeMapping normalization[] = {
    {16, 14},     {17, 15},     {20, 23},     {21, 23},     {26, 27},     {0x1000, 1},
    {0x1001, 3},  {0x1010, 4},  {0x1011, 13}, {0x1012, 14}, {0x1013, 15}, {0x1014, 16},
    {0x1015, 17}, {0x1020, 8},  {0x1021, 9},  {0x1022, 10}, {0x1023, 11}, {0x1024, 12},
    {0x1025, 24}, {0x1030, 18}, {0x1031, 19}, {0x1040, 20}, {0x1041, 21}, {0x1042, 22},
    {0x1043, 23}, {0x2000, 25}, {0x2800, 44}, {0x3000, 26}, {0x3001, 27},
};

} // namespace

PresetMap buildPresetMap() {
    PresetMap map;
    for (const facts::MultiplexType& row : facts::multiplexTypes) {
        map[QCoreApplication::translate("MPEG2MuxerDlg", row.name)] = row.type;
    }
    return map;
}

int presetType(const PresetMap& presets, const QString& name) {
    return presets.value(name, MPLEX_MPEG1);
}

QString presetName(const PresetMap& presets, int type) {
    for (auto it = presets.constBegin(); it != presets.constEnd(); ++it) {
        if (it.value() == type) {
            return it.key();
        }
    }
    return QString();
}

QStringList presetNames(const PresetMap& presets, int type) {
    return presets.keys(type);
}

int normalizeMuxerType(int type) {
    for (const TypeMapping& mapping : normalization) {
        if (mapping.from == type) {
            return mapping.to;
        }
    }
    return MPLEX_OFF;
}
