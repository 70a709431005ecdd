// Construction and wiring of the dialog.
#include "mpeg2_muxer_dlg.h"

#include "message_sinks.h"

#include "pages/basic_page.h"
#include "pages/resource_images.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>

#include <cstring>

// Outside any namespace, as the resource initialiser is declared at global scope.
static void initModuleResources() {
    Q_INIT_RESOURCE(dlg_mp2m);
}

namespace {

QIcon buttonIcon(const char* name) {
    return resourceIcon(QStringLiteral(":/dlg_mp2m/icons/") + QLatin1String(name));
}

const QColor messageRed(235, 0, 0);
const QColor messageAmber(235, 192, 0);
const QColor messagePale(235, 255, 255);

} // namespace

MPEG2MuxerDlg::MPEG2MuxerDlg(MuxerSettings* settings, int flags, QWidget* parent)
    : QDialog(parent), hostSettings(nullptr), workingSettings(), flags(0), initializing(false),
      optionsPage(nullptr) {
    ui.setupUi(this);
    initModuleResources();
    setWindowTitle(tr("Orvelle MPEG-1/2 Multiplexer Dialog"));

    ui.presetButton->setIcon(buttonIcon("restore.png"));
    ui.buttonLoad->setIcon(buttonIcon("load.png"));
    ui.buttonSave->setIcon(buttonIcon("save.png"));
    ui.buttonOk->setIcon(buttonIcon("ok.png"));
    ui.buttonCancel->setIcon(buttonIcon("cancel.png"));
    describeControls();

    initPresetMap();
    widgetKeys.insert(ui.presetList, ConfigKey::muxerType);
    widgetKeys.insert(ui.presetButton, ConfigKey::restorePreset);
    fillPresetList();

    this->flags = flags;
    hostSettings = settings;
    std::memcpy(&workingSettings, hostSettings, sizeof workingSettings);
    if (presetNames(presetMap, workingSettings.mplex_type).isEmpty()) {
        workingSettings.mplex_type = normalizeMuxerType(workingSettings.mplex_type);
    }

    blackenInfoWindow();
    errorColor = messageRed;
    warningColor = messageAmber;
    infoColor = messagePale;
    messageWindow = ui.errorLog;
    // A new width rewraps the lines and moves them; the view keeps its first message.
    connect(ui.errorLog->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &MPEG2MuxerDlg::scrollToMessageAnchor);

    if (flags & MP2M_DLG_HIDE_BANNER) {
        ui.bannerFrame->hide();
    }
    connect(ui.presetList, &QComboBox::textActivated, this, &MPEG2MuxerDlg::slotChangePreset);
    connect(ui.presetButton, &QPushButton::clicked, this, &MPEG2MuxerDlg::slotRestorePreset);
    connect(this, &MPEG2MuxerDlg::stateChanged, this, &MPEG2MuxerDlg::slotReceiveState);

    ui.tabWidget->clear();
    if (flags & MP2M_DLG_SHOW_OPTION_PAGES) {
        optionsPage = new BasicPage(this);
        ui.tabWidget->addTab(optionsPage, tr("Basic Settings"));
        connect(optionsPage, &BasicPage::stateChanged, this, &MPEG2MuxerDlg::slotReceiveState);
    }
    orderTabStops();
    // Once every button exists: the default skin sizes them one by one.
    applySkin(this, QStringLiteral("default"));
    blackenInfoWindow();

    if (!(flags & MP2M_DLG_SHOW_LOAD_SAVE)) {
        ui.buttonLoad->hide();
        ui.buttonSave->hide();
    } else if (!(flags & MP2M_DLG_NO_INITIAL_CHECK)) {
        validateSettings();
    }
    // The opening check keeps its colours; later ones are uniform unless asked for.
    if (!(flags & MP2M_DLG_COLOR_MESSAGES)) {
        errorColor = messagePale;
        warningColor = messagePale;
    }

    initializing = true;
    pushState();
    initializing = false;

    loadDir = QStringLiteral("./");
    saveDir = QStringLiteral("./");

    ui.tabWidget->setAcceptDrops(true);
    ui.tabWidget->installEventFilter(this);
    installEventFilter(this);
}

MPEG2MuxerDlg::~MPEG2MuxerDlg() {
    // The sinks' window must not outlive the dialog that owns it.
    if (messageWindow == ui.errorLog) {
        messageWindow = nullptr;
    }
}

void MPEG2MuxerDlg::initPresetMap() {
    presetMap = buildPresetMap();
}

void MPEG2MuxerDlg::fillPresetList() {
    ui.presetList->clear();
    for (auto it = presetMap.constBegin(); it != presetMap.constEnd(); ++it) {
        ui.presetList->addItem(it.key());
    }
}

void MPEG2MuxerDlg::slotReject() {
    QDialog::reject();
}

// The messages are light, so the info window is black. A style sheet repolish resets
// the palette of the text area's viewport, so this runs again after every skin change.
void MPEG2MuxerDlg::blackenInfoWindow() {
    QPalette logPalette = ui.errorLog->palette();
    logPalette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::black, Qt::SolidPattern));
    ui.errorLog->setPalette(logPalette);
    ui.errorLog->viewport()->setPalette(logPalette);
}
