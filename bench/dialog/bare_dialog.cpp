#include "bare_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QFrame* checkPage(int checks) {
    auto* page = new QFrame;
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < checks; ++i)
        layout->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(i)));
    return page;
}

QFrame* spinPage(int spins) {
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);
    for (int i = 0; i < spins; ++i) {
        layout->addWidget(new QLabel(QStringLiteral("Value %1").arg(i)), i, 0);
        auto* spin = new QSpinBox;
        spin->setRange(-100000, 100000);
        layout->addWidget(spin, i, 1);
    }
    return page;
}

QFrame* listPage() {
    auto* page = new QFrame;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Timestamps")), 0, 0);
    auto* list = new QComboBox;
    list->addItems({QStringLiteral("All frames"), QStringLiteral("I and P frames"),
                    QStringLiteral("I frames")});
    layout->addWidget(list, 0, 1);
    return page;
}

// A scroll area of sections, each a toggle button and a bold title above its page.
QWidget* sectionColumn() {
    auto* column = new QFrame;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* content = new QFrame;
    auto* grid = new QGridLayout(content);
    grid->setAlignment(Qt::AlignTop);
    const QList<QPair<QString, QFrame*>> sections = {
        {QStringLiteral("General Options"), checkPage(5)},
        {QStringLiteral("Delay Options"), spinPage(3)},
        {QStringLiteral("Pack Options"), spinPage(4)},
        {QStringLiteral("Video Options"), listPage()}};
    for (const auto& [title, page] : sections) {
        const int row = grid->rowCount();
        auto* toggle = new QPushButton;
        toggle->setFixedSize(20, 20);
        toggle->setCheckable(true);
        toggle->setChecked(true);
        auto* label = new QLabel(title);
        QFont bold;
        bold.setWeight(QFont::Bold);
        label->setFont(bold);
        grid->addWidget(toggle, row, 0);
        grid->addWidget(label, row, 1);
        grid->addWidget(page, row + 1, 1);
        QObject::connect(toggle, &QPushButton::toggled, page, &QWidget::setVisible);
    }
    scroll->setWidget(content);
    columnLayout->addWidget(scroll);
    return column;
}

QPushButton* squareButton(const char* name) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(24, 24);
    return button;
}

void setResourceIcon(QDialog* dialog, const char* button, const char* icon) {
    dialog->findChild<QPushButton*>(QString::fromLatin1(button))
        ->setIcon(QIcon(
            QPixmap(QStringLiteral(":/dlg_mp2m/icons/%1.png").arg(QString::fromLatin1(icon)))));
}

} // namespace

QDialog* buildBareDialog() {
    auto* dialog = new QDialog;
    dialog->resize(400, 500);
    dialog->setMinimumSize(400, 500);
    dialog->setMaximumWidth(400);
    dialog->setWindowTitle(QStringLiteral("Multiplexer settings"));
    auto* layout = new QVBoxLayout(dialog);

    auto* banner = new QLabel;
    banner->setObjectName(QStringLiteral("bannerFrame"));
    banner->setFixedHeight(75);
    layout->addWidget(banner);

    auto* presetFrame = new QFrame;
    presetFrame->setMaximumHeight(50);
    auto* presetLayout = new QHBoxLayout(presetFrame);
    presetLayout->addWidget(new QLabel(QStringLiteral("Type")));
    auto* presets = new QComboBox;
    presets->setMinimumWidth(140);
    for (int i = 0; i < 22; ++i)
        presets->addItem(QStringLiteral("Preset %1").arg(i));
    presetLayout->addWidget(presets);
    for (const char* name : {"presetButton", "buttonLoad", "buttonSave"})
        presetLayout->addWidget(squareButton(name));
    layout->addWidget(presetFrame);

    auto* splitter = new QSplitter(Qt::Vertical);
    auto* infoFrame = new QFrame;
    infoFrame->setMaximumHeight(98);
    auto* infoLayout = new QVBoxLayout(infoFrame);
    auto* log = new QTextEdit;
    log->setReadOnly(true);
    infoLayout->addWidget(log);
    splitter->addWidget(infoFrame);
    auto* tabs = new QTabWidget;
    tabs->addTab(sectionColumn(), QStringLiteral("Basic Settings"));
    splitter->addWidget(tabs);
    layout->addWidget(splitter);

    auto* buttonFrame = new QFrame;
    auto* buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("buttonCancel"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("buttonOk"));
    buttonLayout->addWidget(cancel);
    buttonLayout->addWidget(ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(buttonFrame);
    return dialog;
}

QDialog* buildSkinnedBareDialog() {
    QDialog* dialog = buildBareDialog();
    QFile skin(QStringLiteral(":/dlg_mp2m/skins/default.qss"));
    if (skin.open(QIODevice::ReadOnly))
        dialog->setStyleSheet(QString::fromLatin1(skin.readAll()));
    setResourceIcon(dialog, "presetButton", "restore");
    setResourceIcon(dialog, "buttonLoad", "load");
    setResourceIcon(dialog, "buttonSave", "save");
    setResourceIcon(dialog, "buttonOk", "ok");
    setResourceIcon(dialog, "buttonCancel", "cancel");
    return dialog;
}
