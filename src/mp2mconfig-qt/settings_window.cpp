#include "settings_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

SettingsWindow::SettingsWindow(ModuleLibrary& module, const QString& filePath, uint32_t dialogFlags)
    : module(module), filePath(filePath), dialogFlags(dialogFlags) {
    ui.setupUi(this);
    connect(ui.editButton, &QPushButton::clicked, this, &SettingsWindow::editSettings);
    if (filePath.isEmpty()) {
        ui.fileLabel->setText(tr("Editing a record that is not saved"));
    } else if (QFileInfo::exists(filePath) &&
               module.load(&settings, QFile::encodeName(filePath).constData()) != 0) {
        ui.fileLabel->setText(tr("%1 could not be read; editing defaults").arg(filePath));
    } else {
        ui.fileLabel->setText(filePath);
    }
}

void SettingsWindow::editSettings() {
    result = module.showDialog(&settings, dialogFlags | MP2M_DLG_HOST_APPLICATION, qApp);
    if (result != MP2M_DIALOG_ACCEPTED) {
        ui.resultLabel->setText(tr("Dialog result %1: nothing changed").arg(result));
    } else if (filePath.isEmpty()) {
        ui.resultLabel->setText(tr("Dialog result %1: accepted").arg(result));
    } else if (module.save(&settings, QFile::encodeName(filePath).constData()) == 0) {
        ui.resultLabel->setText(tr("Dialog result %1: saved %2").arg(result).arg(filePath));
    } else {
        ui.resultLabel->setText(
            tr("Dialog result %1: %2 could not be saved").arg(result).arg(filePath));
    }
    emit dialogFinished(result);
}
