// Loading and saving the working record from inside the dialog.
#include "mpeg2_muxer_dlg.h"

#include "dialog_prompts.h"

#include "../module/module_services.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

// What the module's load function understands, by extension.
QString loadFilter() {
    return MPEG2MuxerDlg::tr("Config Files (*.cfg *.ini);;MPEG Files (*.m2p *.m2t *.mp2 *.mpeg "
                             "*.mpg *.trp *.ts *.ifo)");
}

QString withConfigExtension(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".cfg")) || lower.endsWith(QLatin1String(".ini")))
        return path;
    return path + QStringLiteral(".ini");
}

} // namespace

void MPEG2MuxerDlg::adoptLoadedSettings(const MuxerSettings& loaded) {
    std::memcpy(&workingSettings, &loaded, sizeof workingSettings);
    // The check sees the type as loaded; the push then normalises it.
    validateSettings();
    pushState();
}

void MPEG2MuxerDlg::loadFromPath(const QString& path) {
    MuxerSettings loaded;
    std::memset(&loaded, 0, sizeof loaded);
    if (MP2MConfigLoad(&loaded, path.toUtf8().constData()) == 0)
        adoptLoadedSettings(loaded);
}

void MPEG2MuxerDlg::slotLoadSettings() {
    const QString path =
        dialogPrompts().getOpenFileName(tr("Load Config File..."), loadDir, loadFilter());
    if (path.isEmpty())
        return;
    loadFromPath(path);
    loadDir = QFileInfo(path).absolutePath();
}

void MPEG2MuxerDlg::slotSaveSettings() {
    QString path = dialogPrompts().getSaveFileName(tr("Save Config File..."), saveDir,
                                                   tr("Config Files (*.cfg *.ini)"));
    if (path.isEmpty())
        return;
    path = withConfigExtension(path);
    const QString title = tr("Orvelle MPEG-1/2 Multiplexer");
    if (QFileInfo::exists(path) &&
        !dialogPrompts().question(title, tr("File already exists.\nDo you want to overwrite it?")))
        return;

    // An invalid record is saved too; the info window tells what is wrong with it.
    validateSettings();
    MuxerSettings saved;
    std::memset(&saved, 0, sizeof saved);
    std::memcpy(&saved, &workingSettings, sizeof saved);
    if (MP2MConfigSave(&saved, path.toUtf8().constData()) != 0)
        dialogPrompts().warning(
            title,
            tr("The settings could not be saved to\n%1").arg(QDir::toNativeSeparators(path)));
    saveDir = QFileInfo(path).absolutePath();
}
