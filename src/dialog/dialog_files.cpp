// Loading and saving the working record from inside the dialog.
#include "mpeg2_muxer_dlg.h"

#include "settings_state.h"

#include "core_services.h"
#include "dialog_prompts.h"
#include "file_failure_reason.h"

#include "facts/stream_extensions.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

// "*.cfg *.ini" from a list of extensions with their leading ".".
QString patterns(const char* const* extensions) {
    QStringList list;
    for (; *extensions != nullptr; ++extensions) {
        list << QLatin1Char('*') + QLatin1String(*extensions);
    }
    return list.join(QLatin1Char(' '));
}

// What the module's load function understands, by extension.
QString loadFilter() {
    return MPEG2MuxerDlg::tr("Config Files (%1);;MPEG Files (%2)")
        .arg(patterns(facts::configExtensions), patterns(facts::streamExtensions));
}

QString withConfigExtension(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".cfg")) || lower.endsWith(QLatin1String(".ini"))) {
        return path;
    }
    return path + QStringLiteral(".ini");
}

} // namespace

void MPEG2MuxerDlg::adoptLoadedSettings(const MuxerSettings& loaded) {
    std::memcpy(&workingSettings, &loaded, sizeof workingSettings);
    // The check sees the type as loaded; the push then normalises it. A transport
    // stream's greyed packet size is settled first, so no error names it.
    fitPacketSize(workingSettings);
    validateSettings();
    pushState();
}

void MPEG2MuxerDlg::loadFromPath(const QString& path) {
    MuxerSettings loaded;
    std::memset(&loaded, 0, sizeof loaded);
    if (coreLoad(&loaded, path.toUtf8().constData()) == 0) {
        adoptLoadedSettings(loaded);
    }
}

void MPEG2MuxerDlg::slotLoadSettings() {
    const QString path =
        dialogPrompts().getOpenFileName(tr("Load Config File..."), loadDir, loadFilter());
    if (path.isEmpty()) {
        return;
    }
    loadFromPath(path);
    loadDir = QFileInfo(path).absolutePath();
}

void MPEG2MuxerDlg::slotSaveSettings() {
    QString path = dialogPrompts().getSaveFileName(
        tr("Save Config File..."), saveDir,
        tr("Config Files (%1)").arg(patterns(facts::configExtensions)));
    if (path.isEmpty()) {
        return;
    }
    path = withConfigExtension(path);
    const QString title = tr("Orvelle MPEG-1/2 Multiplexer");
    if (QFileInfo::exists(path) &&
        !dialogPrompts().question(title,
                                  tr("File already exists.\nDo you want to overwrite it?"))) {
        return;
    }

    // An invalid record is saved too; the info window tells what is wrong with it.
    validateSettings();
    MuxerSettings saved;
    std::memset(&saved, 0, sizeof saved);
    std::memcpy(&saved, &workingSettings, sizeof saved);
    if (coreSave(&saved, path.toUtf8().constData()) != 0) {
        QString message =
            tr("The settings could not be saved to\n%1").arg(QDir::toNativeSeparators(path));
        const QString reason = fileFailureReason(coreLastStatus());
        if (!reason.isEmpty()) {
            message += QStringLiteral("\n\n") + reason;
        }
        dialogPrompts().warning(title, message);
    }
    saveDir = QFileInfo(path).absolutePath();
}
