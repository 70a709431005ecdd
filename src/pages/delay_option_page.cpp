#include "delay_option_page.h"
#include "ui_delay_option_page.h"

#include "field_fit.h"
#include "page_protocol.h"

DelayOptionPage::DelayOptionPage(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::IDelayOptionPage>()) {
    ui->setupUi(this);

    for (QSpinBox* spin : {ui->sectorDelaySpin, ui->videoDelaySpin, ui->audioDelaySpin}) {
        keepFitted(spin);
    }

    widgetKeys.insert(ui->sectorDelaySpin, ConfigKey::sectorDelay);
    widgetKeys.insert(ui->videoDelaySpin, ConfigKey::videoDelay);
    widgetKeys.insert(ui->audioDelaySpin, ConfigKey::audioDelay);

    connect(ui->sectorDelaySpin, &QSpinBox::valueChanged, this,
            &DelayOptionPage::slotChangeSectorDelay);
    connect(ui->videoDelaySpin, &QSpinBox::valueChanged, this,
            &DelayOptionPage::slotChangeVideoDelay);
    connect(ui->audioDelaySpin, &QSpinBox::valueChanged, this,
            &DelayOptionPage::slotChangeAudioDelay);
}

DelayOptionPage::~DelayOptionPage() = default;

void DelayOptionPage::applyState(const ConfigState& state) {
    applyStateToWidgets(widgetKeys, {ui->sectorDelaySpin, ui->videoDelaySpin, ui->audioDelaySpin},
                        state);
}

void DelayOptionPage::reportEdit(int milliseconds) {
    emit stateChanged(singleEntryState(widgetKeys, sender(), milliseconds));
}

void DelayOptionPage::slotChangeSectorDelay(int milliseconds) {
    reportEdit(milliseconds);
}

void DelayOptionPage::slotChangeVideoDelay(int milliseconds) {
    reportEdit(milliseconds);
}

void DelayOptionPage::slotChangeAudioDelay(int milliseconds) {
    reportEdit(milliseconds);
}
