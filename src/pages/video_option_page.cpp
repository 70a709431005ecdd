#include "video_option_page.h"
#include "ui_video_option_page.h"

#include "field_fit.h"
#include "page_protocol.h"

#include <iterator>

VideoOptionPage::VideoOptionPage(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::IVideoOptionPage>()) {
    ui->setupUi(this);

    widgetKeys.insert(ui->timestampList, ConfigKey::timestampMode);

    // Only a user's choice is reported, never a programmatic change of the selection.
    connect(ui->timestampList, &QComboBox::textActivated, this,
            &VideoOptionPage::slotChangeTimestampMode);
}

VideoOptionPage::~VideoOptionPage() = default;

void VideoOptionPage::initControls() {
    ui->timestampList->clear();
    for (int position = 0; position < int(std::size(timestampModeNames)); ++position) {
        ui->timestampList->addItem(timestampModeText(position));
    }
    // Sized for its longest mode, which a translation may make longer.
    keepFitted(ui->timestampList);
}

void VideoOptionPage::applyState(const ConfigState& state) {
    applyStateToWidgets(widgetKeys, {ui->timestampList}, state);
}

void VideoOptionPage::slotChangeTimestampMode(const QString& mode) {
    emit stateChanged(singleEntryState(widgetKeys, sender(), mode));
}
