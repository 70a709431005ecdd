// A Qt host's main window: opens the module's dialog in the host's own application
// and saves the edited record when the dialog is accepted.
#ifndef MP2MCONFIG_QT_SETTINGS_WINDOW_H
#define MP2MCONFIG_QT_SETTINGS_WINDOW_H

#include "module_library.h"
#include "ui_settings_window.h"

#include <QMainWindow>

class SettingsWindow : public QMainWindow {
    Q_OBJECT

public:
    // An empty filePath edits a record that is not saved anywhere.
    SettingsWindow(ModuleLibrary& module, const QString& filePath, uint32_t dialogFlags);

    int32_t lastResult() const { return result; }

public slots:
    void editSettings();

signals:
    void dialogFinished(int32_t result);

private:
    ModuleLibrary& module;
    QString filePath;
    uint32_t dialogFlags;
    MuxerSettings settings{};
    int32_t result = 0;
    Ui::SettingsWindow ui;
};

#endif
