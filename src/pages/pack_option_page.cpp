#include "pack_option_page.h"
#include "ui_pack_option_page.h"

#include "field_fit.h"
#include "page_protocol.h"

PackOptionPage::PackOptionPage(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::IPackOptionPage>()) {
    ui->setupUi(this);

    for (QSpinBox* spin : {ui->sizeSpin, ui->packetsSpin, ui->rateSpin, ui->paddingSpin}) {
        keepFitted(spin);
    }

    widgetKeys.insert(ui->sizeSpin, ConfigKey::sectorSize);
    widgetKeys.insert(ui->packetsSpin, ConfigKey::packetsPerPack);
    widgetKeys.insert(ui->rateSpin, ConfigKey::muxRate);
    widgetKeys.insert(ui->paddingSpin, ConfigKey::extraPaddingPackets);

    connect(ui->sizeSpin, &QSpinBox::valueChanged, this, &PackOptionPage::slotChangeSectorSize);
    connect(ui->packetsSpin, &QSpinBox::valueChanged, this,
            &PackOptionPage::slotChangePacketsPerPack);
    connect(ui->rateSpin, &QSpinBox::valueChanged, this, &PackOptionPage::slotChangeMuxRate);
    connect(ui->paddingSpin, &QSpinBox::valueChanged, this,
            &PackOptionPage::slotChangePaddingPackets);
}

PackOptionPage::~PackOptionPage() = default;

void PackOptionPage::applyState(const ConfigState& state) {
    applyStateToWidgets(widgetKeys, {ui->sizeSpin, ui->packetsSpin, ui->rateSpin, ui->paddingSpin},
                        state);
}

void PackOptionPage::reportEdit(int value) {
    emit stateChanged(singleEntryState(widgetKeys, sender(), value));
}

void PackOptionPage::slotChangeSectorSize(int bytes) {
    reportEdit(bytes);
}

void PackOptionPage::slotChangePacketsPerPack(int packets) {
    reportEdit(packets);
}

void PackOptionPage::slotChangeMuxRate(int kbitPerSecond) {
    reportEdit(kbitPerSecond);
}

void PackOptionPage::slotChangePaddingPackets(int packetsPerSecond) {
    reportEdit(packetsPerSecond);
}
