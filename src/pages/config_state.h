// The only data the dialog and its option pages exchange: setting key -> value and
// whether the control that edits it is enabled.
#ifndef MP2M_CONFIG_STATE_H
#define MP2M_CONFIG_STATE_H

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QVariant>

struct ConfigEntry {
    QVariant value;
    bool enabled = true;
};

class ConfigState : public QMap<QString, ConfigEntry> {
public:
    using QMap<QString, ConfigEntry>::insert;

    QVariant valueOr(const QString& key, const QVariant& fallback) const {
        const auto it = constFind(key);
        return it == constEnd() ? fallback : it->value;
    }
    void insert(const QString& key, const QVariant& value, bool enabled) {
        QMap<QString, ConfigEntry>::insert(key, ConfigEntry{value, enabled});
    }
};

// Editing widget -> the key it edits; slots find theirs through QObject::sender().
using WidgetKeys = QMap<QObject*, QString>;

namespace ConfigKey {
inline const QString MuxerType = QStringLiteral("Muxer Type");
inline const QString RestorePreset = QStringLiteral("Restore Preset");
inline const QString VbrMuxing = QStringLiteral("VBR Muxing");
inline const QString AlignSequenceHeaders = QStringLiteral("Align Sequence Headers");
inline const QString WriteProgramEndCode = QStringLiteral("Write Program End Code");
inline const QString PadVcdAudio = QStringLiteral("Pad VCD Audio");
inline const QString AddSvcdScanOffsets = QStringLiteral("Add SVCD Scan Offsets");
inline const QString SectorDelay = QStringLiteral("Sector Delay");
inline const QString VideoDelay = QStringLiteral("Video Delay");
inline const QString AudioDelay = QStringLiteral("Audio Delay");
inline const QString SectorSize = QStringLiteral("Sector Size");
inline const QString PacketsPerPack = QStringLiteral("Packets Per Pack");
inline const QString MuxRate = QStringLiteral("Mux Rate");
inline const QString ExtraPaddingPackets = QStringLiteral("Extra Padding Packets");
inline const QString TimestampMode = QStringLiteral("Timestamp Mode");
} // namespace ConfigKey

// Timestamp modes in list order; position = frame_timestamps value. Both the video
// page and the dialog use the texts translated in the "VideoOptionPage" context.
inline const char* const timestampModeNames[3] = {
    QT_TRANSLATE_NOOP("VideoOptionPage", "All frames"),
    QT_TRANSLATE_NOOP("VideoOptionPage", "Only I and P"),
    QT_TRANSLATE_NOOP("VideoOptionPage", "Only I"),
};

inline QString timestampModeText(int position) {
    return QCoreApplication::translate("VideoOptionPage", timestampModeNames[position]);
}

#endif
