#include "basic_page.h"
#include "ui_basic_page.h"

#include "delay_option_page.h"
#include "general_option_page.h"
#include "pack_option_page.h"
#include "tool_box.h"
#include "video_option_page.h"

#include <QFont>
#include <QVBoxLayout>

#include <initializer_list>

BasicPage::BasicPage(QWidget* parent) : QFrame(parent), ui(std::make_unique<Ui::IBasicPage>()) {
    ui->setupUi(this);

    // Only the weight is set, so family and size are still inherited: bold section titles
    // over normal page contents. Set while the tool box is still empty and before the
    // pages have a parent of that font, so that no control gets a font change for it.
    QFont font;
    font.setWeight(QFont::Bold);
    toolBox = new ToolBox(this);
    toolBox->setFont(font);
    font.setWeight(QFont::Normal);

    generalPage = new GeneralOptionPage(nullptr);
    delayPage = new DelayOptionPage(nullptr);
    packPage = new PackOptionPage(nullptr);
    videoPage = new VideoOptionPage(nullptr);
    for (QWidget* page :
         std::initializer_list<QWidget*>{generalPage, delayPage, packPage, videoPage}) {
        page->setFont(font);
    }

    generalPage->initControls();
    delayPage->initControls();
    packPage->initControls();
    videoPage->initControls();

    auto* collectionLayout = new QVBoxLayout(ui->collectionFrame);
    collectionLayout->setContentsMargins(0, 0, 0, 0);
    collectionLayout->addWidget(toolBox);

    toolBox->addItem(generalPage, tr("&General Options"));
    toolBox->addItem(delayPage, tr("Dela&y Options"));
    toolBox->addItem(packPage, tr("Pac&k Options"));
    toolBox->addItem(videoPage, tr("Video &Options"));

    connect(generalPage, &GeneralOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(delayPage, &DelayOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(packPage, &PackOptionPage::stateChanged, this, &BasicPage::stateChanged);
    connect(videoPage, &VideoOptionPage::stateChanged, this, &BasicPage::stateChanged);
}

BasicPage::~BasicPage() = default;

QList<QWidget*> BasicPage::tabStops() const {
    return toolBox->tabStops();
}

void BasicPage::fitWidthToContent() {
    toolBox->fitWidthToContent();
    // Now rather than at the next layout pass, so that whoever measures the page next
    // sees the new width.
    for (QWidget* widget : std::initializer_list<QWidget*>{toolBox, ui->collectionFrame, this}) {
        widget->updateGeometry();
    }
}

void BasicPage::applyState(const ConfigState& state) {
    generalPage->applyState(state);
    delayPage->applyState(state);
    packPage->applyState(state);
    videoPage->applyState(state);
}
