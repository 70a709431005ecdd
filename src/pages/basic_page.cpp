#include "basic_page.h"
#include "ui_basic_page.h"

#include "delay_option_page.h"
#include "general_option_page.h"
#include "pack_option_page.h"
#include "tool_box.h"
#include "video_option_page.h"

#include <QVBoxLayout>

BasicPage::BasicPage(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::IBasicPage>()) {
    ui->setupUi(this);

    generalPage = new GeneralOptionPage(this);
    delayPage = new DelayOptionPage(this);
    packPage = new PackOptionPage(this);
    videoPage = new VideoOptionPage(this);

    generalPage->initControls();
    delayPage->initControls();
    packPage->initControls();
    videoPage->initControls();

    toolBox = new ToolBox(this);
    auto* collectionLayout = new QVBoxLayout(ui->collectionFrame);
    collectionLayout->setContentsMargins(0, 0, 0, 0);
    collectionLayout->addWidget(toolBox);

    toolBox->addItem(generalPage, tr("General Options"));
    toolBox->addItem(delayPage, tr("Delay Options"));
    toolBox->addItem(packPage, tr("Pack Options"));
    toolBox->addItem(videoPage, tr("Video Options"));

    // Only the weight is set, so family and size are still inherited: bold section titles
    // over normal page contents.
    QFont font;
    font.setWeight(QFont::Bold);
    toolBox->setFont(font);
    font.setWeight(QFont::Normal);
    generalPage->setFont(font);
    delayPage->setFont(font);
    packPage->setFont(font);
    videoPage->setFont(font);

    connect(generalPage, &GeneralOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(delayPage, &DelayOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(packPage, &PackOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(videoPage, &VideoOptionPage::stateChanged, this, &BasicPage::stateChanged);
}

BasicPage::~BasicPage() = default;

void BasicPage::applyState(const ConfigState& state) {
    generalPage->applyState(state);
    delayPage->applyState(state);
    packPage->applyState(state);
    videoPage->applyState(state);
}
