#include "preset_catalogue.h"

#include <mp2m/mp2m_module.h>

#include <QCoreApplication>

namespace {

struct Preset {
    const char* name;
    int type;
};

// Insertion order matters only when a translation makes two names equal.
const Preset presets[] = {
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "AVC HD"), MPLEX_AVCHD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1"), MPLEX_MPEG1},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 VideoCD"), MPLEX_VCD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD"), MPLEX_MPEG1_DVD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-1 DVD-VR"), MPLEX_MPEG1_DVD_VR},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2"), MPLEX_MPEG2},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 SuperVCD"), MPLEX_SVCD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD"), MPLEX_DVD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVD-VR"), MPLEX_DVD_VR},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVB"), MPLEX_DVB},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 MICROMV"), MPLEX_MICROMV},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 DVHS"), MPLEX_DVHS},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC"), MPLEX_ATSC},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 ATSC high"), MPLEX_ATSC_HIGH},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD1"), MPLEX_HDV_HD1},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HDV HD2"), MPLEX_HDV_HD2},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 D10"), MPLEX_D10},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 CableLabs"), MPLEX_CABLELABS},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 HD DVD"), MPLEX_HD_DVD},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "MPEG-2 Blu-ray Disc"), MPLEX_BLURAY},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Transport Stream"), MPLEX_TS},
    {QT_TRANSLATE_NOOP("MPEG2MuxerDlg", "Turned OFF"), MPLEX_OFF},
};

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
    for (const Preset& preset : presets)
        map[QCoreApplication::translate("MPEG2MuxerDlg", preset.name)] = preset.type;
    return map;
}

int presetType(const PresetMap& presets, const QString& name) {
    return presets.value(name, MPLEX_MPEG1);
}

QString presetName(const PresetMap& presets, int type) {
    for (auto it = presets.constBegin(); it != presets.constEnd(); ++it) {
        if (it.value() == type)
            return it.key();
    }
    return QString();
}

QStringList presetNames(const PresetMap& presets, int type) {
    return presets.keys(type);
}

int normalizeMuxerType(int type) {
    for (const TypeMapping& mapping : normalization) {
        if (mapping.from == type)
            return mapping.to;
    }
    return MPLEX_OFF;
}
