// Loading and saving the working record from inside the dialog.
#include "mpeg2_muxer_dlg.h"

#include "settings_state.h"

#include "core_services.h"
#include "dialog_prompts.h"
#include "file_failure_reason.h"

#include "facts/config_io_status.h"
#include "facts/stream_extensions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>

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

// Wider than this, a message box grows past what a screen shows well; a longer path
// loses its middle, so that the drive or home folder and the file name both stay.
constexpr int pathWidth = 480;

QString shownPath(const QString& path) {
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    return metrics.elidedText(QDir::toNativeSeparators(path), Qt::ElideMiddle, pathWidth);
}

QString withReason(QString message, const QString& reason) {
    if (!reason.isEmpty()) {
        message += QStringLiteral("\n\n") + reason;
    }
    return message;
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
    } else {
        reportLoadFailure(path);
    }
}

// The record stays as it was; the person who chose the file is told why.
void MPEG2MuxerDlg::reportLoadFailure(const QString& path) {
    int32_t status = coreLastStatus();
    // The stream analysis tells no cause of its own; a missing file is the common one.
    if (status == CONFIG_OK && !QFileInfo::exists(path)) {
        status = CONFIG_NO_SUCH_FILE;
    }
    QString reason;
    if (status == CONFIG_UNHANDLED_EXTENSION) {
        reason = tr("Only settings files (%1) and MPEG files (%2) can be loaded.")
                     .arg(patterns(facts::configExtensions), patterns(facts::streamExtensions));
    } else if (status == CONFIG_OK) {
        reason = tr("The file is not an MPEG stream whose kind could be recognised.");
    } else {
        reason = fileFailureReason(status);
    }
    dialogPrompts().warning(
        tr("Orvelle MPEG-1/2 Multiplexer"),
        withReason(tr("The settings could not be loaded from\n%1").arg(shownPath(path)), reason));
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
        dialogPrompts().warning(
            title, withReason(tr("The settings could not be saved to\n%1").arg(shownPath(path)),
                              fileFailureReason(coreLastStatus())));
    }
    saveDir = QFileInfo(path).absolutePath();
}
