#include "mux_window.h"

#include "library_words.h"
#include "stream_words.h"

#include "facts/multiplex_types.h"
#include "facts/stream_extensions.h"
#include "muxcommand/mux_command.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

enum Column { FileColumn, ContentsColumn, FitColumn };

// A stream row's serial, by which its recognition finds it again.
constexpr int serialRole = Qt::UserRole + 1;

QString rateText(int32_t bitsPerSecond) {
    if (bitsPerSecond <= 0) {
        return MuxWindow::tr("automatic rate");
    }
    return MuxWindow::tr("%1 Mbit/s").arg(QLocale().toString(bitsPerSecond / 1e6, 'f', 2));
}

QString timeText(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

const QString inputsFolderKey = QStringLiteral("folders/inputs");
const QString settingsFolderKey = QStringLiteral("folders/settings");
const QString outputFolderKey = QStringLiteral("folders/output");

} // namespace

// A finished stream on its way from the check to its place. Once the stream is being put
// in place (or kept as rejected) that runs to its end; before, the run can be dropped, and
// then nothing of it is placed or shown.
struct MuxWindow::CheckRun {
    enum Stage { Checking, Placing, Dropped };

    std::unique_ptr<muxoutput::OutputPlan> plan;
    int32_t type = MPLEX_OFF;
    QString name;   // OUT's file name, as the texts give it
    QString output; // the file that gets the stream
    std::atomic<bool> stop{false};
    std::atomic<int> stage{Checking};

    bool claim() {
        int expected = Checking;
        return stage.compare_exchange_strong(expected, Placing);
    }
    // False when the stream is already being put in place.
    bool drop() {
        int expected = Checking;
        if (stage.compare_exchange_strong(expected, Dropped)) {
            stop = true;
            return true;
        }
        return expected == Dropped;
    }
};

struct MuxWindow::CheckAnswer {
    conformance::Report report;
    QString kept; // where a rejected stream is kept, if it is
    bool placed = false;
    muxoutput::Refusal failed;
    QString output;     // the file written (the first piece of numbered ones)
    StreamFacts stream; // what the written file reads back as
};

bool MuxWindow::isSettingsFile(const QString& path) {
    return facts::isConfigPath(QFile::encodeName(path).constData());
}

MuxWindow::MuxWindow(hostclient::ModuleClient& module, uint32_t dialogFlags, QWidget* parent)
    : QMainWindow(parent), module(module), dialogFlags(dialogFlags) {
    worker.setMaxThreadCount(1);
    streamCheck = [](const std::string& path, int32_t type, const std::atomic<bool>& stop) {
        return conformance::checkStreamFile(path, type, stop);
    };
    companions.open(QFile::decodeName(module.path().c_str()));
    buildWidgets();
    retranslate();
    fillPresets();
    QSettings stored;
    const QByteArray record = stored.value(QStringLiteral("settings/record")).toByteArray();
    if (record.size() == static_cast<int>(sizeof settings)) {
        std::memcpy(&settings, record.constData(), sizeof settings);
        settingsSource = stored.value(QStringLiteral("settings/source")).toString();
    } else {
        settings = companions.preset(MPLEX_DVD);
    }
    if (!restoreGeometry(stored.value(QStringLiteral("window/geometry")).toByteArray())) {
        resize(820, 640);
    }
    setAcceptDrops(true);
    showRecord();
    setBusy(false);
}

MuxWindow::~MuxWindow() {
    // A read under way holds the companions and the module: it ends before they go.
    stopWork();
    worker.waitForDone();
    if (job) {
        job->cancel();
        job->wait();
    }
}

void MuxWindow::buildWidgets() {
    setObjectName(QStringLiteral("muxWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/mp2mconfig-qt/mp2mconfig-qt.png")));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    streamsLabel = new QLabel(central);
    inputList = new QTreeWidget(central);
    inputList->setObjectName(QStringLiteral("inputList"));
    inputList->setColumnCount(3);
    inputList->setRootIsDecorated(false);
    inputList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    inputList->setAlternatingRowColors(true);
    inputList->header()->setSectionResizeMode(QHeaderView::Interactive);
    inputList->header()->setStretchLastSection(true);
    inputList->setColumnWidth(FileColumn, 160);
    inputList->setColumnWidth(ContentsColumn, 300);
    inputList->setMinimumHeight(110);
    streamsLabel->setBuddy(inputList);
    addButton = new QPushButton(central);
    addButton->setObjectName(QStringLiteral("addButton"));
    removeButton = new QPushButton(central);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    auto* streamButtons = new QVBoxLayout;
    streamButtons->addWidget(addButton);
    streamButtons->addWidget(removeButton);
    streamButtons->addStretch();
    auto* streams = new QHBoxLayout;
    streams->addWidget(inputList, 1);
    streams->addLayout(streamButtons);
    layout->addWidget(streamsLabel);
    layout->addLayout(streams, 2);

    auto* grid = new QGridLayout;
    presetLabel = new QLabel(central);
    presetCombo = new QComboBox(central);
    presetCombo->setObjectName(QStringLiteral("presetCombo"));
    presetLabel->setBuddy(presetCombo);
    settingsButton = new QPushButton(central);
    settingsButton->setObjectName(QStringLiteral("settingsButton"));
    openSettingsButton = new QPushButton(central);
    openSettingsButton->setObjectName(QStringLiteral("openSettingsButton"));
    saveSettingsButton = new QPushButton(central);
    saveSettingsButton->setObjectName(QStringLiteral("saveSettingsButton"));
    summaryLabel = new QLabel(central);
    summaryLabel->setObjectName(QStringLiteral("summaryLabel"));
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(presetCombo, 1);
    presetRow->addWidget(settingsButton);
    presetRow->addWidget(openSettingsButton);
    presetRow->addWidget(saveSettingsButton);
    grid->addWidget(presetLabel, 0, 0);
    grid->addLayout(presetRow, 0, 1);
    grid->addWidget(summaryLabel, 1, 1);

    outputLabel = new QLabel(central);
    outputEdit = new QLineEdit(central);
    outputEdit->setObjectName(QStringLiteral("outputEdit"));
    outputLabel->setBuddy(outputEdit);
    outputButton = new QPushButton(central);
    outputButton->setObjectName(QStringLiteral("outputButton"));
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(outputEdit, 1);
    outputRow->addWidget(outputButton);
    grid->addWidget(outputLabel, 2, 0);
    grid->addLayout(outputRow, 2, 1);
    layout->addLayout(grid);

    muxButton = new QPushButton(central);
    muxButton->setObjectName(QStringLiteral("muxButton"));
    muxButton->setDefault(true);
    cancelButton = new QPushButton(central);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    progressBar = new QProgressBar(central);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, 1000);
    progressBar->setValue(0);
    progressBar->setFormat(QStringLiteral("%p%"));
    timeLeftLabel = new QLabel(central);
    timeLeftLabel->setObjectName(QStringLiteral("timeLeftLabel"));
    timeLeftLabel->setMinimumWidth(150);
    auto* muxRow = new QHBoxLayout;
    muxRow->addWidget(muxButton);
    muxRow->addWidget(cancelButton);
    muxRow->addWidget(progressBar, 1);
    muxRow->addWidget(timeLeftLabel);
    layout->addLayout(muxRow);

    logLabel = new QLabel(central);
    logView = new QPlainTextEdit(central);
    logView->setObjectName(QStringLiteral("logView"));
    logView->setReadOnly(true);
    logView->setMaximumBlockCount(5000);
    logView->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView->setMinimumHeight(90);
    logLabel->setBuddy(logView);
    layout->addWidget(logLabel);
    layout->addWidget(logView, 2);

    resultLabel = new QLabel(central);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setWordWrap(true);
    resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    resultLabel->setFocusPolicy(Qt::StrongFocus);
    openFolderButton = new QPushButton(central);
    openFolderButton->setObjectName(QStringLiteral("openFolderButton"));
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(resultLabel, 1);
    resultRow->addWidget(openFolderButton, 0, Qt::AlignTop);
    layout->addLayout(resultRow);
    setCentralWidget(central);

    recognitionLabel = new QLabel(this);
    recognitionLabel->setObjectName(QStringLiteral("recognitionLabel"));
    recognitionBar = new QProgressBar(this);
    recognitionBar->setObjectName(QStringLiteral("recognitionBar"));
    recognitionBar->setRange(0, 0); // busy, for as long as it takes
    recognitionBar->setMaximumWidth(120);
    recognitionBar->setTextVisible(false);
    statusBar()->addPermanentWidget(recognitionLabel);
    statusBar()->addPermanentWidget(recognitionBar);
    recognitionLabel->hide();
    recognitionBar->hide();

    setTabOrder(inputList, addButton);
    setTabOrder(addButton, removeButton);
    setTabOrder(removeButton, presetCombo);
    setTabOrder(presetCombo, settingsButton);
    setTabOrder(settingsButton, openSettingsButton);
    setTabOrder(openSettingsButton, saveSettingsButton);
    setTabOrder(saveSettingsButton, outputEdit);
    setTabOrder(outputEdit, outputButton);
    setTabOrder(outputButton, muxButton);
    setTabOrder(muxButton, cancelButton);
    setTabOrder(cancelButton, logView);
    setTabOrder(logView, resultLabel);
    setTabOrder(resultLabel, openFolderButton);

    connect(addButton, &QPushButton::clicked, this, &MuxWindow::addStreamsByDialog);
    connect(removeButton, &QPushButton::clicked, this, &MuxWindow::removeSelectedInputs);
    inputList->installEventFilter(this);
    connect(presetCombo, qOverload<int>(&QComboBox::activated), this, &MuxWindow::presetChosen);
    connect(settingsButton, &QPushButton::clicked, this, &MuxWindow::editSettings);
    connect(openSettingsButton, &QPushButton::clicked, this, &MuxWindow::openSettingsByDialog);
    connect(saveSettingsButton, &QPushButton::clicked, this, &MuxWindow::saveSettingsByDialog);
    connect(outputButton, &QPushButton::clicked, this, &MuxWindow::chooseOutputByDialog);
    connect(outputEdit, &QLineEdit::returnPressed, this, &MuxWindow::startMux);
    connect(muxButton, &QPushButton::clicked, this, &MuxWindow::startMux);
    connect(cancelButton, &QPushButton::clicked, this, &MuxWindow::cancelMux);
    connect(openFolderButton, &QPushButton::clicked, this, [this] {
        emit folderOpenRequested(QUrl::fromLocalFile(QFileInfo(finalOutput).absolutePath()));
    });
    connect(inputList, &QTreeWidget::itemSelectionChanged, this, [this] {
        removeButton->setEnabled(!muxing() && !inputList->selectedItems().isEmpty());
    });
}

void MuxWindow::retranslate() {
    setWindowTitle(tr("MPEG Multiplexer"));
    streamsLabel->setText(tr("&Streams (add them, or drop them here):"));
    inputList->setHeaderLabels({tr("File"), tr("What it holds"), tr("Fits the format")});
    inputList->setAccessibleName(tr("Streams"));
    inputList->setAccessibleDescription(
        tr("The elementary video and audio streams to multiplex, with what recognition finds "
           "in each"));
    addButton->setText(tr("&Add…"));
    addButton->setToolTip(tr("Add elementary video or audio streams"));
    removeButton->setText(tr("&Remove"));
    presetLabel->setText(tr("&Format:"));
    presetCombo->setAccessibleName(tr("Format"));
    settingsButton->setText(tr("S&ettings…"));
    settingsButton->setToolTip(tr("Edit every setting of the format in the multiplexer dialog"));
    openSettingsButton->setText(tr("&Open…"));
    openSettingsButton->setToolTip(
        tr("Take the settings from a settings file, or from an MPEG file to match"));
    saveSettingsButton->setText(tr("Sa&ve…"));
    saveSettingsButton->setToolTip(tr("Save the settings to a settings file"));
    summaryLabel->setAccessibleName(tr("Settings summary"));
    outputLabel->setText(tr("Output &file:"));
    outputEdit->setAccessibleName(tr("Output file"));
    outputEdit->setPlaceholderText(tr("where the multiplexed stream is written"));
    outputButton->setText(tr("&Choose…"));
    outputButton->setAccessibleName(tr("Choose the output file"));
    muxButton->setText(tr("&Mux"));
    recognitionLabel->setAccessibleName(tr("Reading files"));
    recognitionBar->setAccessibleName(tr("Reading files"));
    recognitionBar->setToolTip(tr("Streams and settings are read beside the window, which "
                                  "stays usable"));
    showRecognition();
    cancelButton->setText(tr("Cancel"));
    cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelButton->setToolTip(tr("Stop the muxer; nothing is written"));
    progressBar->setAccessibleName(tr("Share of the streams multiplexed"));
    timeLeftLabel->setAccessibleName(tr("Time left"));
    logLabel->setText(tr("Muxer &messages:"));
    logView->setAccessibleName(tr("Muxer messages"));
    resultLabel->setAccessibleName(tr("Result"));
    openFolderButton->setText(tr("Open &Folder"));
    openFolderButton->setToolTip(tr("Show the folder of the written stream"));
}

bool MuxWindow::eventFilter(QObject* watched, QEvent* event) {
    // Delete on the list removes the selected streams.
    if (watched == inputList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
        removeSelectedInputs();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MuxWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        fillPresets();
        showRecord();
    }
    QMainWindow::changeEvent(event);
}

void MuxWindow::fillPresets() {
    presetCombo->clear();
    for (const facts::MultiplexType& type : facts::multiplexTypes) {
        if (type.type == MPLEX_OFF) {
            continue;
        }
        presetCombo->addItem(StreamWords::presetName(type.type), type.type);
    }
}

void MuxWindow::showRecord() {
    int index = presetCombo->findData(settings.mplex_type);
    if (index < 0) {
        presetCombo->addItem(StreamWords::presetName(settings.mplex_type), settings.mplex_type);
        index = presetCombo->count() - 1;
    }
    presetCombo->setCurrentIndex(index);

    QStringList parts;
    const muxcommand::RouteList routes = muxcommand::findRoutes(settings.mplex_type);
    if (routes.count == 0) {
        const char* why = muxcommand::whyNotMade(settings.mplex_type);
        parts << tr("no muxer here makes this format") +
                     (why ? QStringLiteral(" (%1)").arg(why) : QString());
    } else {
        parts << tr("with %1").arg(
            QString::fromLatin1(muxcommand::muxerProgram(routes.routes[0]->muxer)));
    }
    parts << rateText(settings.user_mux_rate_bps);
    if (settings.sector_size > 0) {
        parts << tr("%1-byte packs").arg(settings.sector_size);
    }
    parts << tr("delays: video %1 ms, audio %2 ms")
                 .arg(settings.video_delay_ms)
                 .arg(settings.audio_delay_ms);
    if (settings.VBR_multiplex) {
        parts << tr("variable rate");
    }
    if (!settingsSource.isEmpty()) {
        parts << tr("from %1").arg(QFileInfo(settingsSource).fileName());
    }
    summaryLabel->setText(parts.join(QStringLiteral(" · ")));
    judgeInputs();
}

void MuxWindow::judgeInputs() {
    for (int row = 0; row < inputList->topLevelItemCount() && row < inputFacts.size(); ++row) {
        QTreeWidgetItem* item = inputList->topLevelItem(row);
        if (unrecognised.contains(item->data(FileColumn, serialRole).toULongLong())) {
            item->setText(ContentsColumn, tr("recognising…"));
            item->setText(FitColumn, QString());
            item->setIcon(FitColumn, QIcon());
            item->setToolTip(FitColumn, QString());
            continue;
        }
        const QStringList problems = StreamWords::unfitFor(inputFacts[row], settings.mplex_type);
        item->setText(ContentsColumn, StreamWords::describe(inputFacts[row]));
        if (problems.isEmpty()) {
            item->setText(FitColumn, tr("yes"));
            item->setIcon(FitColumn, QIcon());
            item->setToolTip(FitColumn, QString());
        } else {
            item->setText(FitColumn, problems.join(QStringLiteral("; ")));
            item->setIcon(FitColumn, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(FitColumn, problems.join(QLatin1Char('\n')));
        }
    }
}

QStringList MuxWindow::inputs() const {
    QStringList paths;
    for (int row = 0; row < inputList->topLevelItemCount(); ++row) {
        paths << inputList->topLevelItem(row)->data(FileColumn, Qt::UserRole).toString();
    }
    return paths;
}

QString MuxWindow::output() const {
    return outputEdit->text().trimmed();
}

void MuxWindow::addFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (isSettingsFile(path)) {
            openSettings(path);
            continue;
        }
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (inputs().contains(absolute)) {
            continue;
        }
        const quint64 serial = ++lastSerial;
        auto* item = new QTreeWidgetItem(inputList);
        item->setText(FileColumn, QFileInfo(path).fileName());
        item->setToolTip(FileColumn, absolute);
        item->setData(FileColumn, Qt::UserRole, absolute);
        item->setData(FileColumn, serialRole, serial);
        inputFacts.append(StreamFacts{});
        unrecognised.insert(serial);
        ++pendingRecognitions;
        rememberFolder(inputsFolderKey, absolute);
        const quint64 round = generation;
        worker.start([this, serial, absolute, round] {
            if (generation != round) {
                return; // the window was closed before this file's turn
            }
            const StreamFacts facts = companions.recognise(absolute);
            QMetaObject::invokeMethod(
                this,
                [this, serial, facts, round] {
                    if (generation == round) {
                        recognised(serial, facts);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    judgeInputs();
    suggestOutput();
    showRecognition();
}

void MuxWindow::recognised(quint64 serial, const StreamFacts& facts) {
    --pendingRecognitions;
    unrecognised.remove(serial);
    // A row removed meanwhile has no place for the answer.
    for (int row = 0; row < inputList->topLevelItemCount() && row < inputFacts.size(); ++row) {
        if (inputList->topLevelItem(row)->data(FileColumn, serialRole).toULongLong() == serial) {
            inputFacts[row] = facts;
            break;
        }
    }
    judgeInputs();
    showRecognition();
    if (!recognising()) {
        emit recognitionFinished();
    }
}

void MuxWindow::showRecognition() {
    const bool busy = recognising() || checking();
    recognitionLabel->setVisible(busy);
    recognitionBar->setVisible(busy);
    if (busy) {
        const QString text = checking() ? tr("Checking the finished stream…")
                             : pendingRecognitions > 0
                                 ? tr("Recognising streams: %1 to go…").arg(pendingRecognitions)
                                 : tr("Reading the settings…");
        recognitionLabel->setText(text);
    }
    muxButton->setEnabled(!muxing() && !busy);
    muxButton->setToolTip(checking()      ? tr("Waits until the finished stream is checked")
                          : recognising() ? tr("Waits until the streams and settings are read")
                                          : QString());
}

void MuxWindow::removeSelectedInputs() {
    if (muxing()) {
        return;
    }
    for (QTreeWidgetItem* item : inputList->selectedItems()) {
        inputFacts.removeAt(inputList->indexOfTopLevelItem(item));
        delete item;
    }
}

void MuxWindow::openSettings(const QString& path) {
    const quint64 request = ++settingsRequest;
    settingsLoading = true;
    showRecognition();
    const MuxerSettings current = settings;
    const quint64 round = generation;
    worker.start([this, request, path, current, round] {
        const QByteArray name = QFile::encodeName(path);
        if (generation != round) {
            return;
        }
        // The record starts from the preset of the file's type, so a file that names only
        // some keys is that format's record with those keys changed.
        MuxerSettings probe = current;
        const bool loaded = module.load(&probe, name.constData()) == 0;
        MuxerSettings record = probe;
        if (loaded && generation == round) {
            MuxerSettings fromPreset = companions.preset(probe.mplex_type);
            if (module.load(&fromPreset, name.constData()) == 0) {
                record = fromPreset;
            }
        }
        QMetaObject::invokeMethod(
            this,
            [this, request, path, loaded, record] {
                settingsLoaded(request, path, loaded, record);
            },
            Qt::QueuedConnection);
    });
}

void MuxWindow::supersedeSettingsLoad() {
    if (settingsLoading) {
        ++settingsRequest;
        settingsLoading = false;
        showRecognition();
        if (!recognising()) {
            emit recognitionFinished();
        }
    }
}

void MuxWindow::settingsLoaded(quint64 request, const QString& path, bool loaded,
                               const MuxerSettings& record) {
    if (request != settingsRequest) {
        return; // a later request has been made
    }
    settingsLoading = false;
    if (!loaded) {
        showResult(tr("%1 could not be read as settings: not a settings file, or an MPEG "
                      "file in which no stream is recognised")
                       .arg(QDir::toNativeSeparators(path)),
                   false);
    } else {
        settings = record;
        settingsSource = QFileInfo(path).absoluteFilePath();
        rememberFolder(settingsFolderKey, settingsSource);
        showRecord();
        if (!output().isEmpty()) {
            setOutput(QFileInfo(output()).path() + '/' + QFileInfo(output()).completeBaseName() +
                      StreamWords::extensionFor(settings.mplex_type));
        }
        statusBar()->showMessage(tr("Settings taken from %1").arg(QFileInfo(path).fileName()),
                                 5000);
        remember();
    }
    showRecognition();
    emit settingsOpened(loaded);
    if (!recognising()) {
        emit recognitionFinished();
    }
}

bool MuxWindow::saveSettings(const QString& path) {
    if (module.save(&settings, QFile::encodeName(path).constData()) != 0) {
        showResult(tr("The settings could not be saved to %1").arg(QDir::toNativeSeparators(path)),
                   false);
        return false;
    }
    settingsSource = QFileInfo(path).absoluteFilePath();
    rememberFolder(settingsFolderKey, settingsSource);
    showRecord();
    statusBar()->showMessage(tr("Settings saved to %1").arg(QFileInfo(path).fileName()), 5000);
    remember();
    return true;
}

void MuxWindow::setOutput(const QString& path) {
    outputEdit->setText(QDir::toNativeSeparators(path));
}

void MuxWindow::choosePreset(int32_t type) {
    supersedeSettingsLoad();
    settings = companions.preset(type);
    settingsSource.clear();
    showRecord();
    if (!output().isEmpty()) {
        const QFileInfo current(output());
        setOutput(current.path() + '/' + current.completeBaseName() +
                  StreamWords::extensionFor(type));
    }
    remember();
}

void MuxWindow::presetChosen(int index) {
    const int32_t type = presetCombo->itemData(index).toInt();
    if (type != settings.mplex_type) {
        choosePreset(type);
    }
}

void MuxWindow::suggestOutput() {
    if (!output().isEmpty() || inputList->topLevelItemCount() == 0) {
        return;
    }
    const QFileInfo first(inputs().first());
    const QString folder =
        folderFor(outputFolderKey).isEmpty() ? first.absolutePath() : folderFor(outputFolderKey);
    setOutput(QDir(folder).filePath(first.completeBaseName() +
                                    StreamWords::extensionFor(settings.mplex_type)));
}

int32_t MuxWindow::editSettings() {
    MuxerSettings edited = settings;
    dialogResult = module.showDialog(&edited, dialogFlags | MP2M_DLG_HOST_APPLICATION, qApp);
    if (dialogResult == MP2M_DIALOG_ACCEPTED) {
        supersedeSettingsLoad();
        const bool typeChanged = edited.mplex_type != settings.mplex_type;
        settings = edited;
        showRecord();
        if (typeChanged && !output().isEmpty()) {
            const QFileInfo current(output());
            setOutput(current.path() + '/' + current.completeBaseName() +
                      StreamWords::extensionFor(settings.mplex_type));
        }
        remember();
    }
    emit dialogFinished(dialogResult);
    return dialogResult;
}

void MuxWindow::addStreamsByDialog() {
    const QString filter =
        tr("MPEG streams (*.m1v *.m2v *.mpv *.h264 *.264 *.mp2 *.mpa *.mp3 *.ac3 *.mpg *.ts)") +
        QStringLiteral(";;") + tr("All files (*)");
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, tr("Add streams"), folderFor(inputsFolderKey), filter);
    addFiles(paths);
}

void MuxWindow::openSettingsByDialog() {
    QStringList patterns;
    for (const char* const* extension = facts::configExtensions; *extension; ++extension) {
        patterns << QStringLiteral("*") + QLatin1String(*extension);
    }
    QStringList streamPatterns;
    for (const char* const* extension = facts::streamExtensions; *extension; ++extension) {
        streamPatterns << QStringLiteral("*") + QLatin1String(*extension);
    }
    const QString filter = tr("Settings files (%1)").arg(patterns.join(' ')) +
                           QStringLiteral(";;") +
                           tr("MPEG files to match (%1)").arg(streamPatterns.join(' ')) +
                           QStringLiteral(";;") + tr("All files (*)");
    const QString path = QFileDialog::getOpenFileName(this, tr("Open settings"),
                                                      folderFor(settingsFolderKey), filter);
    if (!path.isEmpty()) {
        openSettings(path);
    }
}

void MuxWindow::saveSettingsByDialog() {
    QFileDialog dialog(this, tr("Save settings"), folderFor(settingsFolderKey),
                       tr("Settings files (*.cfg *.ini)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("cfg"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        saveSettings(dialog.selectedFiles().first());
    }
}

void MuxWindow::chooseOutputByDialog() {
    const QString extension = StreamWords::extensionFor(settings.mplex_type);
    QFileDialog dialog(
        this, tr("Output file"), output().isEmpty() ? folderFor(outputFolderKey) : output(),
        tr("%1 streams (*%2)").arg(StreamWords::presetName(settings.mplex_type), extension) +
            QStringLiteral(";;") + tr("All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension.mid(1));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        setOutput(dialog.selectedFiles().first());
        rememberFolder(outputFolderKey, dialog.selectedFiles().first());
    }
}

void MuxWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!muxing() && event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void MuxWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    if (!muxing() && !paths.isEmpty()) {
        addFiles(paths);
        event->acceptProposedAction();
    }
}

void MuxWindow::setBusy(bool busy) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{addButton, presetCombo, settingsButton, openSettingsButton,
                                         outputEdit, outputButton}) {
        widget->setEnabled(!busy);
    }
    muxButton->setEnabled(!busy && !recognising() && !checking());
    removeButton->setEnabled(!busy && !inputList->selectedItems().isEmpty());
    // A check can be stopped as a mux can.
    cancelButton->setEnabled(busy || checking());
    openFolderButton->setEnabled(!busy && !checking() && !finalOutput.isEmpty() &&
                                 QFileInfo::exists(finalOutput));
}

void MuxWindow::log(const QString& line) {
    logView->appendPlainText(line);
}

void MuxWindow::showResult(const QString& text, bool good) {
    resultLabel->setText(text);
    QPalette palette = resultLabel->palette();
    palette.setColor(QPalette::WindowText, good ? QColor(0, 110, 40) : QColor(170, 20, 20));
    resultLabel->setPalette(palette);
}

void MuxWindow::startMux() {
    if (muxing() || checking()) {
        return;
    }
    if (recognising()) {
        showResult(tr("The streams and settings are still being read; multiplex once that is "
                      "done."),
                   false);
        return;
    }
    resultLabel->clear();
    finalOutput.clear();
    outcome = Outcome::None;
    const QStringList paths = inputs();
    if (paths.isEmpty()) {
        showResult(tr("Add the video and audio streams to multiplex first."), false);
        return;
    }
    if (output().isEmpty()) {
        showResult(tr("Choose the output file first."), false);
        return;
    }
    // What the muxer is known to fail on is refused before anything is made.
    const muxcommand::RouteList routes = muxcommand::findRoutes(settings.mplex_type);
    for (int row = 0; row < inputFacts.size(); ++row) {
        if (inputFacts[row].rawH264WithBFrames && routes.count > 0 &&
            routes.routes[0]->packaging != muxcommand::Packaging::ProgramStream) {
            showResult(tr("%1: %2; nothing was multiplexed.")
                           .arg(QFileInfo(paths[row]).fileName(),
                                StreamWords::unfitFor(inputFacts[row], settings.mplex_type).last()),
                       false);
            return;
        }
    }
    logView->clear();
    QList<CheckMessage> messages;
    const bool passed = companions.check(settings, messages);
    for (const CheckMessage& message : messages) {
        log(message.severity == Severity::Error     ? tr("error: %1").arg(message.text)
            : message.severity == Severity::Warning ? tr("warning: %1").arg(message.text)
                                                    : message.text);
    }
    if (!passed) {
        showResult(tr("The muxer library refuses these settings (see the messages); nothing "
                      "was multiplexed. Settings… shows what to change."),
                   false);
        return;
    }

    // The muxer writes into a private folder, which nobody else can enter; a cancelled or
    // failed run leaves nothing but that folder to remove. OUT is protected as mux does.
    std::vector<std::string> inputNames;
    for (const QString& input : paths) {
        inputNames.push_back(QFile::encodeName(input).toStdString());
    }
    const muxcommand::MuxCommand planned = muxcommand::buildMuxCommand(
        settings, muxcommand::MuxerChoice::Preferred, inputNames, "OUT");
    if (!planned.ok) {
        showResult(LibraryWords::problem(planned), false);
        return;
    }
    muxoutput::OutputRequest request;
    request.output = QFile::encodeName(QDir::fromNativeSeparators(output())).toStdString();
    request.inputs = inputNames;
    request.settings = QFile::encodeName(settingsSource).toStdString();
    request.pieces = planned.pieces;
    target = std::make_unique<muxoutput::OutputPlan>();
    muxoutput::Refusal refused;
    if (!muxoutput::planOutput(request, *target, refused)) {
        target.reset();
        showResult(LibraryWords::refusal(refused), false);
        return;
    }
    const muxcommand::MuxCommand command = muxcommand::buildMuxCommand(
        settings, muxcommand::MuxerChoice::Preferred, inputNames, target->muxerName());
    if (!command.ok) {
        target.reset();
        showResult(LibraryWords::problem(command), false);
        return;
    }
    for (const std::string& warning : command.warnings) {
        log(tr("warning: %1").arg(QString::fromStdString(warning)));
    }
    QStringList shown;
    for (const std::string& argument : command.arguments) {
        shown << QString::fromLocal8Bit(argument.c_str());
    }
    log(QStringLiteral("$ ") + shown.join(' '));

    finalOutput = QFile::decodeName(target->target.c_str());
    muxerName = QString::fromStdString(command.arguments[0]);
    job = new MuxJob(command.arguments, paths, target->scratch.descriptor(), this);
    connect(job, &MuxJob::messageLine, this, &MuxWindow::log);
    connect(job, &MuxJob::progress, this, &MuxWindow::showProgress);
    connect(job, &MuxJob::finished, this, &MuxWindow::muxEnded);
    progressBar->setValue(0);
    timeLeftLabel->setText(tr("starting…"));
    setBusy(true);
    statusBar()->showMessage(tr("Multiplexing with %1…").arg(muxerName));
    elapsed.start();
    job->start();
}

void MuxWindow::cancelMux() {
    if (job) {
        job->cancel();
        cancelButton->setEnabled(false);
        timeLeftLabel->setText(tr("stopping…"));
    } else if (checking()) {
        if (!dropCheck()) {
            // Already being put in place: that ends soon, and its answer comes.
            cancelButton->setEnabled(false);
            return;
        }
        outcome = Outcome::Cancelled;
        progressBar->setValue(0);
        showResult(tr("Cancelled: the check was stopped and nothing was written."), false);
        setBusy(false);
        showRecognition();
        emit muxFinished(false);
    }
}

void MuxWindow::showProgress(double share) {
    progressBar->setValue(static_cast<int>(share * 1000));
    const qint64 ms = elapsed.elapsed();
    if (share > 0.01 && share < 1 && ms > 500) {
        const qint64 left = std::llround(static_cast<double>(ms) * (1 - share) / share / 1000);
        timeLeftLabel->setText(tr("%1 left").arg(timeText(left)));
    }
}

void MuxWindow::muxEnded(const MuxOutcome& run) {
    job->deleteLater();
    job = nullptr;
    timeLeftLabel->clear();
    statusBar()->clearMessage();
    bool written = false;
    outcome = Outcome::Failed;
    // A window that is closing wants no stream, even one finished as it was stopped.
    if (run.cancelled || closeAfterMux) {
        outcome = Outcome::Cancelled;
        showResult(tr("Cancelled: the muxer was stopped and nothing was written."), false);
    } else if (!run.started) {
        const bool mplex = muxerName == QLatin1String("mplex");
        showResult(run.startError == ENOENT
                       ? tr("%1 is not installed; it comes with the package %2.")
                             .arg(muxerName,
                                  mplex ? QStringLiteral("mjpegtools") : QStringLiteral("ffmpeg"))
                       : tr("%1 could not be started: %2")
                             .arg(muxerName, QString::fromLocal8Bit(std::strerror(run.startError))),
                   false);
    } else if (run.exitCode != 0) {
        showResult(tr("%1 failed with exit code %2 (see the messages); nothing was written.")
                       .arg(muxerName)
                       .arg(run.exitCode),
                   false);
    } else if (!muxoutput::streamWritten(*target)) {
        showResult(tr("%1 ended without writing a stream; nothing was written.").arg(muxerName),
                   false);
    } else {
        // The rest comes with the check's answer.
        startCheck();
        setBusy(false);
        showRecognition();
        return;
    }
    target.reset();
    if (!written) {
        progressBar->setValue(0);
    }
    setBusy(false);
    emit muxFinished(written);
    if (closeAfterMux) {
        close();
    }
}

void MuxWindow::startCheck() {
    auto run = std::make_shared<CheckRun>();
    run->plan = std::move(target);
    run->type = settings.mplex_type;
    run->name = QFileInfo(finalOutput).fileName();
    run->output = finalOutput;
    check = run;
    const quint64 serial = ++checkSerial;
    log(tr("Checking %1 against the rules of %2…")
            .arg(run->name, StreamWords::presetName(run->type)));
    worker.start([this, run, serial, judge = streamCheck] {
        CheckAnswer answer;
        // Judged before it replaces anything: a stream that breaks the format's rules
        // leaves the old output as it was.
        answer.report = judge(run->plan->writtenName(), run->type, run->stop);
        ++placing; // counted before the claim, so that a closing window waits for it
        if (!run->claim()) {
            --placing;
            return; // dropped: the private folder goes with the run
        }
        if (!answer.report.passed()) {
            answer.kept = QFile::decodeName(muxoutput::keepRejected(*run->plan).c_str());
        } else {
            std::vector<std::string> placed;
            // A FIFO that nothing reads would hold the window; the command line waits
            // instead.
            answer.placed = muxoutput::placeOutput(*run->plan, placed, false, answer.failed);
            answer.output = run->plan->pieces && !placed.empty()
                                ? QFile::decodeName(placed.front().c_str())
                                : run->output;
        }
        --placing;
        if (answer.placed && !run->stop) {
            answer.stream = companions.recognise(answer.output);
        }
        QMetaObject::invokeMethod(
            this, [this, serial, answer] { checkEnded(serial, answer); }, Qt::QueuedConnection);
    });
}

void MuxWindow::checkEnded(quint64 serial, const CheckAnswer& answer) {
    if (!check || serial != checkSerial) {
        return; // stopped meanwhile: nothing of it is shown
    }
    const std::shared_ptr<CheckRun> run = std::move(check);
    check = nullptr;
    const bool written = judged(*run, answer);
    if (!written) {
        progressBar->setValue(0);
    }
    setBusy(false);
    showRecognition();
    emit muxFinished(written);
}

bool MuxWindow::judged(const CheckRun& run, const CheckAnswer& answer) {
    const QString& name = run.name;
    const conformance::Report& report = answer.report;
    QStringList errors;
    QStringList warnings;
    for (const conformance::Finding& finding : report.findings) {
        const QString text = LibraryWords::finding(finding);
        (finding.severity == conformance::Severity::Error ? errors : warnings) << text;
        log(text);
    }
    if (!report.passed()) {
        outcome = Outcome::Findings;
        const QString kept = QDir::toNativeSeparators(answer.kept);
        showResult(tr("%1 was not written: the conformance check found\n• %2\n%3")
                       .arg(name, errors.join(QStringLiteral("\n• ")),
                            kept.isEmpty() ? tr("The rejected stream was removed.")
                                           : tr("The rejected stream is kept as %1.").arg(kept)),
                   false);
        return false;
    }
    if (!answer.placed) {
        showResult(LibraryWords::refusal(answer.failed), false);
        return false;
    }
    finalOutput = answer.output;
    const QString described =
        answer.stream.recognised ? StreamWords::describe(answer.stream) : QString();
    if (!report.checked) {
        outcome = Outcome::Unchecked;
        showResult(tr("%1 written; the conformance check has no rules for %2.")
                       .arg(name, StreamWords::presetName(run.type)),
                   true);
    } else if (!warnings.isEmpty()) {
        outcome = Outcome::Passed;
        showResult(tr("%1 written. Conformance check passed, with warnings:\n• %2")
                       .arg(name, warnings.join(QStringLiteral("\n• "))),
                   true);
    } else {
        outcome = Outcome::Passed;
        showResult(tr("%1 written. Conformance check passed: a %2 stream (%3).")
                       .arg(name, StreamWords::presetName(run.type), described),
                   true);
    }
    return true;
}

bool MuxWindow::dropCheck() {
    if (check && !check->drop()) {
        return false;
    }
    check = nullptr;
    return true;
}

void MuxWindow::stopWork() {
    ++generation;
    worker.clear();
    if (check) {
        check->drop();
        check->stop = true; // nor is the written stream read back
        check = nullptr;
    }
    pendingRecognitions = 0;
    unrecognised.clear();
    ++settingsRequest;
    settingsLoading = false;
}

void MuxWindow::setStreamCheck(StreamCheck judge) {
    streamCheck = std::move(judge);
}

bool MuxWindow::finishWork(int boundMs) {
    stopWork();
    const QDeadlineTimer deadline(boundMs);
    while (!worker.waitForDone(20)) {
        if (deadline.hasExpired() && placing == 0) {
            return false;
        }
    }
    return true;
}

void MuxWindow::closeEvent(QCloseEvent* event) {
    if (job) {
        // The muxer is stopped and its folder removed before the window goes.
        closeAfterMux = true;
        cancelMux();
        event->ignore();
        return;
    }
    remember();
    // The window goes at once; what is still read or checked is told to stop and heard
    // of no more.
    stopWork();
    QMainWindow::closeEvent(event);
}

QString MuxWindow::folderFor(const QString& key) const {
    return QSettings().value(key).toString();
}

void MuxWindow::rememberFolder(const QString& key, const QString& path) {
    QSettings().setValue(key, QFileInfo(path).absolutePath());
}

void MuxWindow::remember() {
    QSettings stored;
    stored.setValue(QStringLiteral("window/geometry"), saveGeometry());
    stored.setValue(QStringLiteral("settings/record"),
                    QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings));
    stored.setValue(QStringLiteral("settings/source"), settingsSource);
}
