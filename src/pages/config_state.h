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
inline const QString muxerType = QStringLiteral("Muxer Type");
inline const QString restorePreset = QStringLiteral("Restore Preset");
inline const QString vbrMuxing = QStringLiteral("VBR Muxing");
inline const QString alignSequenceHeaders = QStringLiteral("Align Sequence Headers");
inline const QString writeProgramEndCode = QStringLiteral("Write Program End Code");
inline const QString padVcdAudio = QStringLiteral("Pad VCD Audio");
inline const QString addSvcdScanOffsets = QStringLiteral("Add SVCD Scan Offsets");
inline const QString sectorDelay = QStringLiteral("Sector Delay");
inline const QString videoDelay = QStringLiteral("Video Delay");
inline const QString audioDelay = QStringLiteral("Audio Delay");
inline const QString sectorSize = QStringLiteral("Sector Size");
inline const QString packetsPerPack = QStringLiteral("Packets Per Pack");
inline const QString muxRate = QStringLiteral("Mux Rate");
inline const QString extraPaddingPackets = QStringLiteral("Extra Padding Packets");
inline const QString timestampMode = QStringLiteral("Timestamp Mode");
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
