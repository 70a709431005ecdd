// The modal dialog in which a user edits a multiplexer settings record.
#ifndef MP2M_MPEG2_MUXER_DLG_H
#define MP2M_MPEG2_MUXER_DLG_H

#include "pages/config_state.h"
#include "preset_catalogue.h"
#include "ui_impeg2muxerdlg.h"

#include <mp2m/mp2m_module.h>

#include <QDialog>
#include <QIcon>
#include <QSize>
#include <QString>

class BasicPage;

class MPEG2MuxerDlg : public QDialog {
    Q_OBJECT

public:
    MPEG2MuxerDlg(MuxerSettings* settings, int flags, QWidget* parent);
    ~MPEG2MuxerDlg() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void pushState();
    void mergeState(const ConfigState& state);
    bool validateSettings();
    void loadFromPath(const QString& path);

    const MuxerSettings& currentSettings() const { return workingSettings; }

signals:
    void stateChanged(const ConfigState&);

public slots:
    void slotAccept();
    void slotReject();
    void slotLoadSettings();
    void slotSaveSettings();
    void slotReceiveState(const ConfigState&);
    void slotChangePreset(const QString&);
    void slotRestorePreset();

private:
    void initPresetMap();
    void fillPresetList();
    void adoptLoadedSettings(const MuxerSettings& loaded);
    void blackenInfoWindow();
    void shareSplitterHeight();
    void showMessages();
    void scrollToMessageAnchor();
    void describeControls();
    void orderTabStops();
    // The minimum size as the contents now ask; with settle, first brings the settings'
    // column and everything around it up to date (on showing, a skin or font change).
    void fitMinimumSize(bool settle);
    void reportLoadFailure(const QString& path);

    // The form's sizes, which the dialog keeps unless its texts need more room.
    static constexpr QSize formMinimumSize{400, 500};
    static constexpr int formTabsMinimumWidth = 320;
    static constexpr int infoOpeningHeight = 98;

    MuxerSettings* hostSettings;
    MuxerSettings workingSettings;
    int flags;
    bool initializing;
    bool heightShared = false;
    int messageAnchor = 0; // the info window's block that the view starts at
    Ui::IMPEG2MuxerDlg ui;
    WidgetKeys widgetKeys;
    BasicPage* optionsPage;
    PresetMap presetMap;
    QString loadDir;
    QString saveDir;
};

// The dialog's window icon, in the sizes a window manager asks for.
QIcon dialogIcon();

// Puts the skin on the dialog, replacing the previous one: "metal" (and any other) as a
// style sheet on the whole dialog, "default" with the banner's own sheet and the button
// size set directly, which draws the same.
void applySkin(QDialog* dialog, const QString& name);
// The skin's sheet on the whole dialog, the way every skin was once applied.
void applySkinSheet(QDialog* dialog, const QString& name);
// The skin's text as a sheet: Latin-1 up to the first NUL byte; empty when it is missing.
QString skinStyleSheet(const QString& name);

#endif
