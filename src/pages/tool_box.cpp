#include "tool_box.h"

#include "resource_images.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ToolBox::ToolBox(QWidget* parent, Qt::WindowFlags flags) : QFrame(parent, flags) {
    mainLayout = new QVBoxLayout(this);

    scrollArea = new QScrollArea(this);
    QSizePolicy policy = scrollArea->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::MinimumExpanding);
    policy.setVerticalPolicy(QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    scrollArea->setSizePolicy(policy);
    scrollArea->setWidgetResizable(true);

    contentFrame = new QFrame(this);
    contentLayout = new QGridLayout(contentFrame);
    // Collapsed sections leave their header rows packed at the top.
    contentLayout->setAlignment(Qt::AlignTop);

    scrollArea->setWidget(contentFrame);
    mainLayout->addWidget(scrollArea);
    mainLayout->setContentsMargins(0, 0, 0, 0);
}

void ToolBox::addItem(QWidget* page, const QString& title) {
    const int row = contentLayout->rowCount();

    auto* toggle = new QPushButton(contentFrame);
    toggle->setMinimumSize(20, 20);
    toggle->setMaximumSize(20, 20);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    QIcon arrows;
    arrows.addPixmap(resourcePixmap(QStringLiteral(":/dlg_mp2m/icons/down.png")), QIcon::Normal,
                     QIcon::On);
    arrows.addPixmap(resourcePixmap(QStringLiteral(":/dlg_mp2m/icons/right.png")), QIcon::Normal,
                     QIcon::Off);
    toggle->setIcon(arrows);

    auto* titleLabel = new QLabel(title, contentFrame);
    QFont titleFont;
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);

    contentLayout->addWidget(toggle, row, 0);
    contentLayout->addWidget(titleLabel, row, 1);
    contentLayout->addWidget(page, row + 1, 0, 1, 2);

    // Connected only once checked, so adding a section leaves the page's visibility alone.
    connect(toggle, &QPushButton::toggled, page, &QWidget::setVisible);
}
