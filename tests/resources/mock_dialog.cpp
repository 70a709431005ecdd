#include "mock_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

template <class Layout> Layout* formLayout(QWidget* owner) {
    auto* layout = new Layout(owner);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

QPushButton* iconButton(QWidget* parent, const char* name, const char* icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(24, 24);
    button->setMaximumSize(24, 24);
    button->setIcon(QIcon(QStringLiteral(":/dlg_mp2m/icons/%1.png").arg(QLatin1String(icon))));
    return button;
}

QFrame* sunkenFrame(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QFrame* checkPage(QWidget* parent) {
    QFrame* page = sunkenFrame(parent, "IGeneralOptionPage", QFrame::Panel);
    auto* layout = formLayout<QVBoxLayout>(page);
    for (const char* text : {"VBR muxing", "Align Sequence Headers", "Write Program End Code"})
        layout->addWidget(new QCheckBox(QLatin1String(text), page));
    return page;
}

QFrame* spinPage(QWidget* parent, const char* name, QSpinBox** firstSpin) {
    QFrame* page = sunkenFrame(parent, name, QFrame::Panel);
    auto* layout = formLayout<QGridLayout>(page);
    for (int row = 0; row < 2; ++row) {
        layout->addWidget(new QLabel(QStringLiteral("Delay %1 (ms):").arg(row + 1), page), row, 0);
        auto* spin = new QSpinBox(page);
        spin->setRange(0, 2000000000);
        spin->setValue(180 * (row + 1));
        layout->addWidget(spin, row, 1);
        if (row == 0)
            *firstSpin = spin;
    }
    return page;
}

QFrame* comboPage(QWidget* parent, const char* name) {
    QFrame* page = sunkenFrame(parent, name, QFrame::Panel);
    auto* layout = formLayout<QGridLayout>(page);
    layout->addWidget(new QLabel(QStringLiteral("Timestamps:"), page), 0, 0);
    auto* combo = new QComboBox(page);
    combo->addItem(QStringLiteral("Standard"));
    layout->addWidget(combo, 0, 1);
    return page;
}

} // namespace

ToolBox::ToolBox(QWidget* parent) : QFrame(parent), contentFrame(new QFrame(this)) {
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    auto* contentLayout = new QGridLayout(contentFrame);
    contentLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(contentFrame);
    mainLayout->addWidget(scrollArea);
}

void ToolBox::addSection(QFrame* page, const QString& title) {
    auto* layout = static_cast<QGridLayout*>(contentFrame->layout());
    const int row = layout->rowCount();
    auto* toggle = new QPushButton(contentFrame);
    toggle->setMinimumSize(20, 20);
    toggle->setMaximumSize(20, 20);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    QIcon arrows;
    arrows.addPixmap(QPixmap(QStringLiteral(":/dlg_mp2m/icons/down.png")), QIcon::Normal,
                     QIcon::On);
    arrows.addPixmap(QPixmap(QStringLiteral(":/dlg_mp2m/icons/right.png")), QIcon::Normal,
                     QIcon::Off);
    toggle->setIcon(arrows);
    auto* label = new QLabel(title, contentFrame);
    QFont bold;
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    page->setParent(contentFrame);
    layout->addWidget(toggle, row, 0);
    layout->addWidget(label, row, 1);
    layout->addWidget(page, row + 1, 0, 1, 2);
    connect(toggle, &QPushButton::toggled, page, &QWidget::setVisible);
    if (!firstToggle)
        firstToggle = toggle;
}

MockDialog::MockDialog() {
    dialog.setObjectName(QStringLiteral("IMPEG2MuxerDlg"));
    dialog.setMinimumSize(400, 500);
    dialog.setMaximumSize(400, QWIDGETSIZE_MAX);
    dialog.resize(400, 500);
    auto* vboxLayout = formLayout<QVBoxLayout>(&dialog);

    bannerFrame = new QLabel(&dialog);
    bannerFrame->setObjectName(QStringLiteral("bannerFrame"));
    bannerFrame->setMinimumSize(16, 75);
    bannerFrame->setMaximumSize(QWIDGETSIZE_MAX, 75);
    bannerFrame->setFrameShape(QFrame::Panel);
    bannerFrame->setFrameShadow(QFrame::Sunken);
    vboxLayout->addWidget(bannerFrame);

    presetFrame = sunkenFrame(&dialog, "presetFrame", QFrame::StyledPanel);
    presetFrame->setMaximumSize(QWIDGETSIZE_MAX, 50);
    auto* presetLayout = formLayout<QHBoxLayout>(presetFrame);
    auto* presetLabel = new QLabel(QStringLiteral("Preset:"), presetFrame);
    QFont bold;
    bold.setWeight(QFont::Bold);
    presetLabel->setFont(bold);
    presetList = new QComboBox(presetFrame);
    presetList->setObjectName(QStringLiteral("presetList"));
    presetList->setMinimumSize(140, 20);
    presetList->addItem(QStringLiteral("DVD"));
    presetButton = iconButton(presetFrame, "presetButton", "restore");
    buttonLoad = iconButton(presetFrame, "buttonLoad", "load");
    buttonSave = iconButton(presetFrame, "buttonSave", "save");
    presetLayout->addWidget(presetLabel);
    presetLayout->addStretch();
    presetLayout->addWidget(presetList);
    presetLayout->addWidget(presetButton);
    presetLayout->addStretch();
    presetLayout->addWidget(buttonLoad);
    presetLayout->addWidget(buttonSave);
    vboxLayout->addWidget(presetFrame);

    auto* splitter = new QSplitter(Qt::Vertical, &dialog);
    splitter->setObjectName(QStringLiteral("splitter"));
    infoFrame = sunkenFrame(splitter, "infoFrame", QFrame::StyledPanel);
    infoFrame->setMaximumSize(QWIDGETSIZE_MAX, 98);
    auto* infoLayout = formLayout<QHBoxLayout>(infoFrame);
    errorLog = new QTextEdit(infoFrame);
    errorLog->setObjectName(QStringLiteral("errorLog"));
    errorLog->setMaximumSize(QWIDGETSIZE_MAX, 80);
    errorLog->setReadOnly(true);
    errorLog->setPlainText(QStringLiteral("Settings are valid."));
    infoLayout->addWidget(errorLog);
    splitter->addWidget(infoFrame);

    tabWidget = new QTabWidget(splitter);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    auto* basicPage = new QFrame;
    basicPage->setObjectName(QStringLiteral("IBasicPage"));
    auto* basicLayout = new QVBoxLayout(basicPage);
    toolBox = new ToolBox(basicPage);
    basicLayout->addWidget(toolBox);
    generalPage = checkPage(toolBox->contentFrame);
    delayPage = spinPage(toolBox->contentFrame, "IDelayOptionPage", &sectorDelaySpin);
    toolBox->addSection(generalPage, QStringLiteral("General Options"));
    toolBox->addSection(delayPage, QStringLiteral("Delay Options"));
    QSpinBox* unusedSpin = nullptr;
    toolBox->addSection(spinPage(toolBox->contentFrame, "IPackOptionPage", &unusedSpin),
                        QStringLiteral("Pack Options"));
    toolBox->addSection(comboPage(toolBox->contentFrame, "IVideoOptionPage"),
                        QStringLiteral("Video Options"));
    tabWidget->addTab(basicPage, QStringLiteral("Basic Settings"));
    splitter->addWidget(tabWidget);
    vboxLayout->addWidget(splitter);

    buttonFrame = sunkenFrame(&dialog, "buttonFrame", QFrame::StyledPanel);
    auto* buttonLayout = formLayout<QHBoxLayout>(buttonFrame);
    buttonCancel = iconButton(buttonFrame, "buttonCancel", "cancel");
    buttonOk = iconButton(buttonFrame, "buttonOk", "ok");
    buttonOk->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    buttonLayout->addStretch();
    buttonLayout->addWidget(buttonCancel);
    buttonLayout->addWidget(buttonOk);
    vboxLayout->addWidget(buttonFrame);
}

QString skinStyleSheet(const QString& name) {
    QFile file(QStringLiteral(":/dlg_mp2m/skins/") + name + QStringLiteral(".qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromLatin1(bytes.constData(),
                               int(qstrnlen(bytes.constData(), uint(bytes.size()))));
}
