#include "general_option_page.h"
#include "ui_general_option_page.h"

#include "page_protocol.h"

GeneralOptionPage::GeneralOptionPage(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::IGeneralOptionPage>()) {
    ui->setupUi(this);

    widgetKeys.insert(ui->vbrCheck, ConfigKey::vbrMuxing);
    widgetKeys.insert(ui->seqHeadCheck, ConfigKey::alignSequenceHeaders);
    widgetKeys.insert(ui->progEndCodeCheck, ConfigKey::writeProgramEndCode);
    widgetKeys.insert(ui->vcdAudioCheck, ConfigKey::padVcdAudio);
    widgetKeys.insert(ui->svcdScanCheck, ConfigKey::addSvcdScanOffsets);

    connect(ui->vbrCheck, &QCheckBox::toggled, this, &GeneralOptionPage::slotToggleVBRMuxing);
    connect(ui->seqHeadCheck, &QCheckBox::toggled, this, &GeneralOptionPage::slotToggleSeqHeaders);
    connect(ui->progEndCodeCheck, &QCheckBox::toggled, this,
            &GeneralOptionPage::slotToggleProgEndCode);
    connect(ui->vcdAudioCheck, &QCheckBox::toggled, this,
            &GeneralOptionPage::slotToggleVCDAudioPad);
    connect(ui->svcdScanCheck, &QCheckBox::toggled, this,
            &GeneralOptionPage::slotToggleSVCDScanOffsets);
}

GeneralOptionPage::~GeneralOptionPage() = default;

void GeneralOptionPage::applyState(const ConfigState& state) {
    applyStateToWidgets(widgetKeys,
                        {ui->vbrCheck, ui->seqHeadCheck, ui->progEndCodeCheck, ui->vcdAudioCheck,
                         ui->svcdScanCheck},
                        state);
}

void GeneralOptionPage::reportEdit(bool checked) {
    emit stateChanged(singleEntryState(widgetKeys, sender(), checked));
}

void GeneralOptionPage::slotToggleVBRMuxing(bool checked) {
    reportEdit(checked);
}

void GeneralOptionPage::slotToggleSeqHeaders(bool checked) {
    reportEdit(checked);
}

void GeneralOptionPage::slotToggleProgEndCode(bool checked) {
    reportEdit(checked);
}

void GeneralOptionPage::slotToggleVCDAudioPad(bool checked) {
    reportEdit(checked);
}

void GeneralOptionPage::slotToggleSVCDScanOffsets(bool checked) {
    reportEdit(checked);
}
