// The program's window as a person uses it: streams added and dropped, recognised and
// judged against the format, the module's dialog opened and accepted, DVD and
// transport stream muxes with the real muxers, a cancelled mux that leaves nothing.
// With MP2M_SCREENSHOT_DIR set, the window's pictures for the documentation are
// written there, named for the language.
#include "dialog_closer.h"
#include "mux_window.h"
#include "program_translation.h"

#include "hostclient/module_client.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include <sys/stat.h>

namespace {

// Drives a real MuxWindow through widgets found by object name, and checks both what they show and
// what is left on disk. The module is loaded once, while each test and data row gets a new window
// over cleared settings. Recognition, opening settings and muxing finish later than the call that
// starts them, so a test starts one, lets the event loop turn until the window reports the end,
// and only then looks at the result. The installed language is shared by all tests, so a test that
// changes it sets it back.
const QString streams = QStringLiteral(STREAM_DIR);

// The translations are looked for beside the module, so this folder goes along with each call of
// installProgramTranslation().
QString moduleFolder() {
    return QFileInfo(QStringLiteral(MODULE_PATH)).absolutePath();
}

QString stream(const char* name) {
    return streams + '/' + QLatin1String(name);
}

// Searches the whole widget tree, and both type and name must match. Null comes back when nothing
// does; the warning then puts the missing name in the log ahead of whatever the caller does with
// the pointer.
template <typename T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning("no widget %s", name);
    }
    return found;
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails for a
// missing file as well.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A long stream: copies of a short elementary stream one after the other.
void writeRepeated(const QString& from, const QString& to, int times) {
    // Elementary streams have no outer header with a length, so copies laid end to end still read
    // as one stream. The part is read once and written from memory, and the file is closed on
    // return.
    const QByteArray part = contents(from);
    QFile file(to);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < times; ++i) {
        file.write(part);
    }
}

} // namespace

// Slots run in the order declared here. init() and cleanup() surround each data row and not just
// each test function.
class TestMuxWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recognisesEachStreamAndJudgesItAgainstTheFormat_data();
    void recognisesEachStreamAndJudgesItAgainstTheFormat();
    void dropAddsStreamsAndTakesSettingsFiles();
    void settingsOpenTheDialogOnTheRecordAndOkBringsItBack();
    void settingsComeFromASettingsOrMpegFile();
    void muxesWithTheRealMuxer_data();
    void muxesWithTheRealMuxer();
    void aStreamThatFailsTheCheckLeavesTheOlderOutput();
    void refusesRawH264WithBFramesBeforeTheMuxerRuns();
    void refusesAnOutputThatWouldHarmAFile_data();
    void refusesAnOutputThatWouldHarmAFile();
    void writesAnOutputThatIsNoPlainFileAsMuxDoes_data();
    void writesAnOutputThatIsNoPlainFileAsMuxDoes();
    void aFifoThatNothingReadsFailsWithoutHoldingTheWindow();
    void cancelEndsTheMuxerAndLeavesNothingBehind();
    void closingWhileMuxingStopsTheMuxerFirst();
    void keyboardAndScreenReaderReachEveryControl();
    void remembersFoldersSizeAndSettings();
    void speaksGermanAndJapanese_data();
    void speaksGermanAndJapanese();

private:
    void screenshot(const char* name);
    bool waitForMux(QSignalSpy& finished, int timeoutMs);
    // Adds streams as a person does, then waits until the window has read them.
    bool addAndWait(const QStringList& files);
    // Opens a settings or MPEG file and waits for it; true when it was taken.
    bool openAndWait(const QString& path);

    QTemporaryDir config;
    // Kept for the whole run and shared by tests, so the files put in it carry different names.
    QTemporaryDir scratch;
    hostclient::ModuleClient module;
    // Declared after module and so destroyed before it, as the window works with the loaded
    // module. cleanup() normally has emptied it by then.
    std::unique_ptr<MuxWindow> window;
    // Empty when no pictures are wanted; screenshot() then does nothing.
    QString shots;
};

void TestMuxWindow::initTestCase() {
    QVERIFY(config.isValid());
    // Remembered folders and settings go to a folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // QSettings without arguments finds its file by these two names, so they must be set before
    // the first window or QSettings() is made. The test's own name keeps it apart from the
    // program's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("mp2m"));
    QCoreApplication::setApplicationName(QStringLiteral("mp2mconfig-qt-test"));
    std::string error;
    // A failure in initTestCase() makes Qt Test skip the tests that follow, so none of them runs
    // without a module.
    QVERIFY2(module.open(MODULE_PATH, error), error.c_str());
    // The streams are not made here; the multiplexing suite has to have run first.
    QVERIFY2(QFileInfo::exists(stream("dvd.m2v")), "the multiplexing suite's streams are made");
    shots = qEnvironmentVariable("MP2M_SCREENSHOT_DIR");
    // Takes the locale of the run, so a run for pictures can be made in German. Tests that set
    // another language come back to this one.
    installProgramTranslation(QLocale(), moduleFolder());
}

void TestMuxWindow::init() {
    // A window saves its size and record when it closes and a new one reads them, so without this
    // the preset of one test would be the starting point of the next.
    QSettings().clear();
    window = std::make_unique<MuxWindow>(
        module, MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES);
    // Sets a known size, so the pictures come out alike from one run to the next.
    window->resize(860, 640);
    window->show();
    // Clicks and focus need a window that is really on the screen, so no test starts before it is.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMuxWindow::cleanup() {
    // Runs after a failed test too, so its window does not outlive it.
    window.reset();
}

void TestMuxWindow::screenshot(const char* name) {
    if (shots.isEmpty()) {
        return;
    }
    // Lets waiting repaints and label changes happen first, or the picture would show the state
    // before them.
    QCoreApplication::processEvents();
    // German is named "de"; a run in any other language is written as "en".
    const QString language =
        QLocale().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
    window->grab().save(QStringLiteral("%1/mp2mconfig-qt-%2-%3.png").arg(shots, name, language));
}

bool TestMuxWindow::waitForMux(QSignalSpy& finished, int timeoutMs) {
    // QSignalSpy::wait() only notices signals that come after it is called, so one already counted
    // must be looked for first. The spy has to exist before the click that starts the mux.
    return finished.count() > 0 || finished.wait(timeoutMs);
}

bool TestMuxWindow::addAndWait(const QStringList& files) {
    window->addFiles(files);
    // Keeps the event loop turning while it waits, which the window needs to take in the results.
    // False after 20 seconds.
    return QTest::qWaitFor([this] { return !window->recognising(); }, 20000);
}

bool TestMuxWindow::openAndWait(const QString& path) {
    // Set up before the call, so an answer given at once is counted too. The signal's first
    // argument tells whether the file was taken.
    QSignalSpy opened(window.get(), &MuxWindow::settingsOpened);
    window->openSettings(path);
    return (opened.count() > 0 || opened.wait(20000)) && opened.last().at(0).toBool();
}

// holds and fits are the beginnings of the texts in the list's second and third columns. The same
// stream is paired with formats that take it and formats that do not, so the verdict is seen to
// follow the chosen format.
void TestMuxWindow::recognisesEachStreamAndJudgesItAgainstTheFormat_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("fits");

    QTest::newRow("DVD video in a DVD")
        << "dvd.m2v" << int(MPLEX_DVD) << "MPEG-2 video, 720×576, 25 frames/s, 0.48 s"
        << "yes";
    // Two rules are broken at once, and the findings stand in one cell with a semicolon between
    // them.
    QTest::newRow("DVD video in a VideoCD")
        << "dvd.m2v" << int(MPLEX_VCD) << "MPEG-2 video"
        << "MPEG-1 VideoCD takes MPEG-1 video, not MPEG-2; MPEG-1 VideoCD pictures are "
           "352×288, 352×240, not 720×576";
    QTest::newRow("VideoCD video in a VideoCD")
        << "vcd.m1v" << int(MPLEX_VCD) << "MPEG-1 video, 352×288, 25 frames/s"
        << "yes";
    // Ends inside the duration, so the row does not depend on the exact length of the audio.
    QTest::newRow("48 kHz audio in a DVD")
        << "dvd.mp2" << int(MPLEX_DVD) << "MPEG audio, 48 kHz, 192 kbit/s, 0."
        << "yes";
    QTest::newRow("44.1 kHz audio in a DVD")
        << "vcd.mp2" << int(MPLEX_DVD) << "MPEG audio, 44.1 kHz, 224 kbit/s"
        << "MPEG-2 DVD audio is sampled at 48/96 kHz, not 44.1 kHz";
    QTest::newRow("AC-3 in a VideoCD") << "dvd.ac3" << int(MPLEX_VCD) << "AC-3 audio, 48 kHz"
                                       << "MPEG-1 VideoCD takes MPEG layer II audio, not AC-3";
    QTest::newRow("AC-3 in a transport stream")
        << "dvd.ac3" << int(MPLEX_TS) << "AC-3 audio, 48 kHz, 192 kbit/s"
        << "yes";
    // With B-frames the pictures are stored in another order than they are shown, and a raw stream
    // has no times to put them right. The next row has the same picture size without B-frames and
    // passes.
    QTest::newRow("H.264 with B-frames in a transport stream")
        << "avc-b.h264" << int(MPLEX_AVCHD) << "H.264 video, 320×240"
        << "raw H.264 with B-frames carries no presentation times";
    QTest::newRow("H.264 without B-frames in a transport stream")
        << "avc.h264" << int(MPLEX_AVCHD) << "H.264 video, 320×240"
        << "yes";
    // A program stream is recognised as such but cannot go in as an elementary stream.
    QTest::newRow("a multiplex as a stream")
        << "tool-dvd.mpg" << int(MPLEX_DVD) << "MPEG-2 DVD multiplex"
        << "already a multiplex";
}

void TestMuxWindow::recognisesEachStreamAndJudgesItAgainstTheFormat() {
    QFETCH(QString, file);
    QFETCH(int, type);
    QFETCH(QString, holds);
    QFETCH(QString, fits);
    // Chosen before the stream is added, so the first verdict is already the one for this format.
    window->choosePreset(type);
    QVERIFY(addAndWait({stream(file.toLatin1().constData())}));
    auto* list = child<QTreeWidget>(window.get(), "inputList");
    QCOMPARE(list->topLevelItemCount(), 1);
    // Column 1 says what the stream holds and column 2 whether it fits; the cell's text is the
    // message on failure.
    QVERIFY2(list->topLevelItem(0)->text(1).startsWith(holds),
             qPrintable(list->topLevelItem(0)->text(1)));
    QVERIFY2(list->topLevelItem(0)->text(2).startsWith(fits),
             qPrintable(list->topLevelItem(0)->text(2)));
}

void TestMuxWindow::dropAddsStreamsAndTakesSettingsFiles() {
    QVERIFY(scratch.isValid());
    const QString settingsFile = scratch.filePath(QStringLiteral("only-type.cfg"));
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the type is named, which leaves the other values to the preset.
    file.write("[MP2M Settings]\nmplex_type = 3\n");
    file.close();

    // The events only point to the data and do not own it, so it must outlive both and is deleted
    // by hand after the drop.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(stream("svcd.m2v")), QUrl::fromLocalFile(stream("vcd.mp2")),
                   QUrl::fromLocalFile(settingsFile)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the answer can be read on the next line. The drop follows
    // an accepted enter, the order a real drag keeps.
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    QVERIFY(drop.isAccepted());
    delete mime;
    // Still reading right after the drop: the drop hands the work on and does not wait for it.
    QVERIFY(window->recognising());
    QTRY_VERIFY(!window->recognising());

    // The settings file is taken for its record and does not appear among the streams, which keep
    // the order they were dropped in.
    QCOMPARE(window->inputs(), QStringList({stream("svcd.m2v"), stream("vcd.mp2")}));
    // A file that names only the type is that type's whole preset.
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_SVCD));
    // The file holds no rate, so this number can only have come from the SuperVCD preset.
    QCOMPARE(window->record().user_mux_rate_bps, 2788800);
    auto* list = child<QTreeWidget>(window.get(), "inputList");
    // Both streams fit the SuperVCD type from the settings file, although that file came last in
    // the drop.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("yes"));
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("yes"));
    // The suggested name comes from svcd.m2v, with the extension of the format.
    QVERIFY(window->output().endsWith(QStringLiteral("svcd.mpg")));
    QVERIFY(child<QLabel>(window.get(), "summaryLabel")->text().contains("only-type.cfg"));
}

void TestMuxWindow::settingsOpenTheDialogOnTheRecordAndOkBringsItBack() {
    window->choosePreset(MPLEX_SVCD);
    QString shownPreset;
    // In the dialog: read what it shows, switch to DVD as a person would, press OK.
    QTimer::singleShot(300, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        auto* presets = dialog->findChild<QComboBox*>(QStringLiteral("presetList"));
        // Read before anything is changed, since it shows which record the dialog was opened on.
        shownPreset = presets ? presets->currentText() : QString();
        if (presets) {
            const int dvd = presets->findText(QStringLiteral("MPEG-2 DVD"));
            presets->setCurrentIndex(dvd);
            // Setting the index from code does not send the signal that a person's choice does, so
            // it is sent by hand.
            emit presets->textActivated(presets->itemText(dvd));
            // The restore button fills in the new preset's values.
            if (auto* restore = dialog->findChild<QPushButton*>(QStringLiteral("presetButton"))) {
                restore->click();
            }
        }
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("buttonOk"))) {
            ok->click();
        }
        // An accepted dialog has closed by now. If it is still open, OK was refused: the messages
        // go to the log and the dialog is rejected, or the click below would never return.
        if (dialog->isVisible()) {
            if (auto* messages = dialog->findChild<QTextEdit*>(QStringLiteral("errorLog"))) {
                qWarning("OK refused: %s", qPrintable(messages->toPlainText()));
            }
            dialog->reject();
        }
    });
    QTest::mouseClick(child<QPushButton>(window.get(), "settingsButton"), Qt::LeftButton);
    QCOMPARE(window->lastDialogResult(), int32_t(MP2M_DIALOG_ACCEPTED));
    // The preset chosen in the window, not a default, is what the dialog started from.
    QCOMPARE(shownPreset, QStringLiteral("MPEG-2 SuperVCD"));
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_DVD));
    QCOMPARE(child<QComboBox>(window.get(), "presetCombo")->currentText(),
             QStringLiteral("MPEG-2 DVD"));
    // The DVD rate in the summary shows that the preset's values came back along with the type.
    QVERIFY(child<QLabel>(window.get(), "summaryLabel")->text().contains("10.08 Mbit/s"));

    // Cancel leaves the record as it was.
    const MuxerSettings before = window->record();
    // Set up before the click for the same reason as the timer above: the click returns only once
    // the dialog is closed.
    new DialogCloser(false, 200, window.get());
    QTest::mouseClick(child<QPushButton>(window.get(), "settingsButton"), Qt::LeftButton);
    QCOMPARE(window->lastDialogResult(), int32_t(MP2M_DIALOG_REJECTED));
    // Compares the whole record byte for byte, so a change to any field is caught without naming
    // the fields.
    QCOMPARE(std::memcmp(&before, &window->record(), sizeof before), 0);
}

void TestMuxWindow::settingsComeFromASettingsOrMpegFile() {
    QVERIFY(scratch.isValid());
    // An MPEG file works as well: the type is recognised from the multiplex itself.
    QVERIFY(openAndWait(stream("tool-svcd.mpg")));
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_SVCD));
    const QString saved = scratch.filePath(QStringLiteral("saved.cfg"));
    QVERIFY(window->saveSettings(saved));
    // Any spacing around the sign and either line ending will do; the test is about the value 3,
    // the SuperVCD type.
    QVERIFY2(
        QString::fromLatin1(contents(saved)).contains(QRegularExpression("mplex_type *= *3\r?\n")),
        contents(saved).constData());
    // Another preset in between, so that SuperVCD afterwards can only come from the saved file.
    window->choosePreset(MPLEX_DVD);
    QVERIFY(openAndWait(saved));
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_SVCD));
    // A file that is neither leaves the record alone and says so.
    QVERIFY(!openAndWait(stream("dvd.mp2") + ".missing.cfg"));
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_SVCD));
    QVERIFY(child<QLabel>(window.get(), "resultLabel")->text().contains("could not be read"));
}

// One row for each muxer: DVD goes to mplex and the transport stream to ffmpeg.
void TestMuxWindow::muxesWithTheRealMuxer_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("muxer");
    QTest::newRow("DVD") << int(MPLEX_DVD) << QStringList{stream("dvd.m2v"), stream("dvd.mp2")}
                         << ".mpg"
                         << "mplex";
    QTest::newRow("transport stream")
        << int(MPLEX_TS) << QStringList{stream("dvd.m2v"), stream("dvd.ac3")} << ".ts"
        << "ffmpeg";
}

void TestMuxWindow::muxesWithTheRealMuxer() {
    QFETCH(int, type);
    QFETCH(QStringList, inputs);
    QFETCH(QString, extension);
    QFETCH(QString, muxer);
    // The X's are replaced to make the name unique; the folder and its contents go when the test
    // returns.
    QTemporaryDir out(QDir::temp().filePath(QStringLiteral("Videos-XXXXXX")));
    window->choosePreset(type);
    QVERIFY(addAndWait(inputs));
    const QString output = out.filePath("film" + extension);
    // Set as .mpg for both rows. Choosing the preset again must turn it into film.ts for the
    // transport stream and leave it alone for the DVD.
    window->setOutput(out.filePath(QStringLiteral("film.mpg")));
    window->choosePreset(type); // the extension follows the format
    QCOMPARE(window->output(), output);
    if (type == MPLEX_DVD) {
        screenshot("idle");
    }

    auto* bar = child<QProgressBar>(window.get(), "progressBar");
    QList<int> seen;
    // Connected before the mux starts, so no step of the bar is missed, not even in a short mux.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) { seen << value; });
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    // Tested with no event loop in between: the click itself starts the mux and switches the
    // buttons.
    QVERIFY(window->muxing());
    QVERIFY(child<QPushButton>(window.get(), "cancelButton")->isEnabled());
    QVERIFY(!child<QPushButton>(window.get(), "muxButton")->isEnabled());
    QVERIFY(waitForMux(finished, 60000));
    const QString log = child<QPlainTextEdit>(window.get(), "logView")->toPlainText();
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    // The muxer's log goes into the message, as the result line alone seldom tells why a mux
    // failed.
    QVERIFY2(finished.first().first().toBool(), qPrintable(result + "\n" + log));
    // The log shows the command behind a prompt, such as "$ mplex ", which tells which muxer
    // really ran.
    QVERIFY2(log.contains("\n$ " + muxer + ' '), qPrintable(log));
    QVERIFY2(window->lastOutcome() == MuxWindow::Outcome::Passed, qPrintable(result));
    QVERIFY(QFileInfo(output).size() > 0);
    // The bar counts in thousandths, so 1000 is full, and it must be the last value and not just
    // one that was passed.
    QVERIFY2(!seen.isEmpty() && seen.last() == 1000, qPrintable(QString::number(seen.size())));
    QCOMPARE(out.path(), QFileInfo(output).absolutePath());
    // Hidden entries are listed too, so a working folder left beside the output would show up
    // here.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"film" + extension});
    if (type == MPLEX_DVD) {
        screenshot("finished");
    }

    auto* openFolder = child<QPushButton>(window.get(), "openFolderButton");
    QVERIFY(openFolder->isEnabled());
    // The request is watched as a signal, and the address must be the folder's, not the file's.
    QSignalSpy folder(window.get(), &MuxWindow::folderOpenRequested);
    QTest::mouseClick(openFolder, Qt::LeftButton);
    QCOMPARE(folder.count(), 1);
    QCOMPARE(folder.first().first().toUrl(), QUrl::fromLocalFile(out.path()));
}

void TestMuxWindow::aStreamThatFailsTheCheckLeavesTheOlderOutput() {
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("film.mpg"));
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Known content, so that the comparison at the end shows whether the file was touched.
    old.write("the older stream");
    old.close();
    // 44.1 kHz audio is no DVD's: mplex muxes it, the check refuses the result.
    window->choosePreset(MPLEX_DVD);
    QVERIFY(addAndWait({stream("dvd.m2v"), stream("vcd.mp2")}));
    window->setOutput(output);
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    QVERIFY(waitForMux(finished, 60000));
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    // The muxer does its work here, and it is the check afterwards that makes the mux count as
    // failed. Findings sets this apart from a muxer that failed or was cancelled.
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY2(window->lastOutcome() == MuxWindow::Outcome::Findings, qPrintable(result));
    // The rate may be given in hertz or in kilohertz.
    QVERIFY2(result.contains("44100") || result.contains("44.1"), qPrintable(result));
    QCOMPARE(contents(output), QByteArray("the older stream"));
    // The refused stream is kept under a name of its own beside the older one, and nothing else is
    // left.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"film.mpg", "film.mpg.rejected"}));
    QVERIFY2(result.contains(out.filePath(QStringLiteral("film.mpg.rejected"))),
             qPrintable(result));
}

void TestMuxWindow::refusesRawH264WithBFramesBeforeTheMuxerRuns() {
    QTemporaryDir out;
    window->choosePreset(MPLEX_TS);
    // The window knows of the B-frames only once it has read the stream, so the wait is needed
    // before the click.
    QVERIFY(addAndWait({stream("avc-b.h264"), stream("dvd.ac3")}));
    window->setOutput(out.filePath(QStringLiteral("film.ts")));
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    // The refusal comes within the click, so there is no signal to wait for.
    QVERIFY(!window->muxing());
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    // The message begins with the name of the stream at fault, since two were added.
    QVERIFY2(result.startsWith("avc-b.h264: raw H.264 with B-frames"), qPrintable(result));
    QVERIFY(QDir(out.path()).isEmpty());
}

void TestMuxWindow::refusesAnOutputThatWouldHarmAFile_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    // The C locale stands for the English source texts.
    const QLocale english = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QTest::newRow("an input") << english << int{MPLEX_DVD} << "input"
                              << "is also an input";
    QTest::newRow("a folder") << english << int{MPLEX_DVD} << "folder"
                              << "is a directory";
    QTest::newRow("a settings file") << english << int{MPLEX_DVD} << "settings.cfg"
                                     << "is a settings file";
    // The libraries' reasons in the language the window speaks.
    QTest::newRow("German, an input") << german << int{MPLEX_DVD} << "input"
                                      << "ist zugleich eine Eingabe";
    QTest::newRow("German, a settings file") << german << int{MPLEX_DVD} << "settings.cfg"
                                             << "ist eine Einstellungsdatei";
    // The output is harmless in this row; the type is what is refused, and the text carries its
    // number, 14.
    QTest::newRow("German, no muxer for DVD-VR")
        << german << int{MPLEX_DVD_VR} << "film.mpg"
        << "kein Multiplexer hier erzeugt den Multiplex-Typ 14: DVD-VR-Streams brauchen";
    QTest::newRow("Japanese, an input") << japanese << int{MPLEX_DVD} << "input"
                                        << "は入力の一つでもあります";
    QTest::newRow("Japanese, a settings file") << japanese << int{MPLEX_DVD} << "settings.cfg"
                                               << "は設定ファイルです";
    QTest::newRow("Japanese, no muxer for DVD-VR")
        << japanese << int{MPLEX_DVD_VR} << "film.mpg"
        << "多重化タイプ 14 を作れる多重化ソフトがここにはありません";
}

void TestMuxWindow::refusesAnOutputThatWouldHarmAFile() {
    QFETCH(QLocale, locale);
    QFETCH(int, type);
    QFETCH(QString, output);
    QFETCH(QString, reason);
    QTemporaryDir out;
    // A copy, so that a mux that did overwrite its input would not spoil the stream for the other
    // tests. The names made here are the outputs the rows ask for.
    const QString input = out.filePath(QStringLiteral("input"));
    QVERIFY(QFile::copy(stream("dvd.m2v"), input));
    QVERIFY(QDir(out.path()).mkdir(QStringLiteral("folder")));
    QFile settingsFile(out.filePath(QStringLiteral("settings.cfg")));
    QVERIFY(settingsFile.open(QIODevice::WriteOnly));
    settingsFile.write("[MP2M Settings]\nmplex_type = 4\n");
    settingsFile.close();
    // Installing may report false for the C locale, which needs no translation; for the other
    // languages false means the translation was not found.
    QVERIFY(installProgramTranslation(locale, moduleFolder()) || locale == QLocale::c());
    window->choosePreset(type);
    QVERIFY(addAndWait({input, stream("dvd.mp2")}));
    window->setOutput(out.filePath(output));
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    // Read while the row's language is still in place, because the window words its texts anew
    // when the language changes.
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    // Put back ahead of the checks, since a failing one returns at once and would leave the
    // language to the next test.
    installProgramTranslation(QLocale(), moduleFolder());
    QCoreApplication::processEvents();
    // A refusal must come before a muxer is started, with the reason shown at once.
    QVERIFY(!window->muxing());
    QVERIFY2(result.contains(reason), qPrintable(result));
    QCOMPARE(contents(input), contents(stream("dvd.m2v")));
    QCOMPARE(contents(out.filePath(QStringLiteral("settings.cfg"))),
             QByteArray("[MP2M Settings]\nmplex_type = 4\n"));
    // Exactly the three entries made above: no output, no working folder and nothing renamed.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"folder", "input", "settings.cfg"}));
}

void TestMuxWindow::writesAnOutputThatIsNoPlainFileAsMuxDoes_data() {
    QTest::addColumn<QString>("kind");
    // A dry run into /dev/null writes through the device and leaves it a device.
    QTest::newRow("/dev/null") << "device";
    // A FIFO's reader gets the stream; the FIFO stays one.
    QTest::newRow("a FIFO") << "fifo";
    // A linked output keeps its link; the linked file gets the stream.
    QTest::newRow("a symbolic link") << "link";
}

// The three rows share the mux and the checks of its result; only the preparation and the look at
// the output afterwards differ.
void TestMuxWindow::writesAnOutputThatIsNoPlainFileAsMuxDoes() {
    QFETCH(QString, kind);
    QTemporaryDir out;
    const QString linked = out.filePath(QStringLiteral("real.mpg"));
    QString output = QStringLiteral("/dev/null");
    QProcess reader;
    if (kind == "link") {
        QFile old(linked);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the older stream");
        old.close();
        output = out.filePath(QStringLiteral("film.mpg"));
        // The target is relative, so it is resolved from the link's own folder.
        QVERIFY(QFile::link(QStringLiteral("real.mpg"), output));
    } else if (kind == "fifo") {
        output = out.filePath(QStringLiteral("film.mpg"));
        QCOMPARE(mkfifo(QFile::encodeName(output).constData(), 0600), 0);
        // Started before the mux, as a FIFO needs a reader before a writer can go on. wc waits for
        // the stream, then prints how many bytes came through.
        reader.start(QStringLiteral("wc"), {QStringLiteral("-c"), output});
        QVERIFY(reader.waitForStarted());
    }
    window->choosePreset(MPLEX_DVD);
    QVERIFY(addAndWait({stream("dvd.m2v"), stream("dvd.mp2")}));
    window->setOutput(output);
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    QVERIFY(waitForMux(finished, 60000));
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    QVERIFY2(finished.first().first().toBool(), qPrintable(result));
    QVERIFY2(window->lastOutcome() == MuxWindow::Outcome::Passed, qPrintable(result));
    struct stat status {};
    // lstat() looks at the name itself; stat() would follow the link and report the file behind
    // it.
    QCOMPARE(lstat(QFile::encodeName(output).constData(), &status), 0);
    if (kind == "link") {
        QVERIFY(S_ISLNK(status.st_mode));
        QCOMPARE(QFileInfo(output).symLinkTarget(), QFileInfo(linked).absoluteFilePath());
        // The older text had 16 bytes, so more than 1000 means that the new stream went through
        // the link.
        QVERIFY(QFileInfo(linked).size() > 1000);
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"film.mpg", "real.mpg"}));
    } else if (kind == "fifo") {
        QVERIFY(S_ISFIFO(status.st_mode));
        // The window turns while the stream is put in place, so the reader may be seen
        // to end before the mux is.
        QVERIFY(reader.state() == QProcess::NotRunning || reader.waitForFinished(10000));
        // wc prints the count and then the file name, so the first word is the number. Anything
        // unreadable turns into 0 and fails the next check.
        const qint64 read =
            reader.readAllStandardOutput().trimmed().split(' ').first().toLongLong();
        QVERIFY2(read > 1000, qPrintable(QString::number(read)));
        // Qt lists a FIFO only when System is asked for; without it the list would be empty.
        QCOMPARE(
            QDir(out.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"film.mpg"}));
    } else {
        QVERIFY(S_ISCHR(status.st_mode));
    }
}

void TestMuxWindow::aFifoThatNothingReadsFailsWithoutHoldingTheWindow() {
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("film.mpg"));
    // Nothing is started to read from it, unlike in the test above.
    QCOMPARE(mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    window->choosePreset(MPLEX_DVD);
    QVERIFY(addAndWait({stream("dvd.m2v"), stream("dvd.mp2")}));
    window->setOutput(output);
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    // The end arrives through the event loop within the time limit. A plain open for writing would
    // block until a reader came, and the window with it.
    QVERIFY(waitForMux(finished, 60000));
    // The muxer has done its part by then; putting the stream in place is what fails.
    QVERIFY(!finished.first().first().toBool());
    const QString result = child<QLabel>(window.get(), "resultLabel")->text();
    QVERIFY2(result.contains(QStringLiteral("nothing reads from the FIFO")), qPrintable(result));
    struct stat status {};
    QCOMPARE(lstat(QFile::encodeName(output).constData(), &status), 0);
    // The failure must not replace the FIFO with a plain file or remove it.
    QVERIFY(S_ISFIFO(status.st_mode));
}

void TestMuxWindow::cancelEndsTheMuxerAndLeavesNothingBehind() {
    QTemporaryDir out(QDir::temp().filePath(QStringLiteral("Videos-XXXXXX")));
    const QString video = out.filePath(QStringLiteral("long.m2v"));
    const QString audio = out.filePath(QStringLiteral("long.mp2"));
    // Some 260 MB: a few seconds of mplex's time.
    writeRepeated(stream("dvd.m2v"), video, 4000);
    // As many copies as of the video, so that both run for about the same time.
    writeRepeated(stream("dvd.mp2"), audio, 4000);
    // An older stream of the same name stays as it was.
    const QString output = out.filePath(QStringLiteral("long.mpg"));
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the older stream");
    old.close();

    window->choosePreset(MPLEX_DVD);
    QVERIFY(addAndWait({video, audio}));
    // Pictures are counted in the first 64 MiB of a long stream, and the whole estimated.
    const QString about = QCoreApplication::translate("StreamWords", "about %1").arg("0:32:00");
    // One copy lasts 0.48 s, so 4000 of them make 1920 s, which is 0:32:00. The word around it is
    // taken through the translation, so the test also holds in a German run.
    QVERIFY2(
        child<QTreeWidget>(window.get(), "inputList")->topLevelItem(0)->text(1).endsWith(about),
        qPrintable(child<QTreeWidget>(window.get(), "inputList")->topLevelItem(0)->text(1)));
    window->setOutput(output);
    auto* bar = child<QProgressBar>(window.get(), "progressBar");
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    QVERIFY(window->muxing());
    auto* timeLeft = child<QLabel>(window.get(), "timeLeftLabel");
    // Filling the placeholder with nothing leaves just the words around it, in whatever language
    // the run uses.
    const QString left =
        QCoreApplication::translate("MuxWindow", "%1 left").arg(QString()).trimmed();
    // Waits for the time left, which shows that the mux is under way; an early end stops the wait
    // as well, and the next line tells the two apart.
    QTRY_VERIFY_WITH_TIMEOUT(timeLeft->text().contains(left) || finished.count() > 0, 30000);
    QVERIFY2(finished.isEmpty(), "the long mux ended before it could be cancelled");
    // Strictly between empty and full, so the cancel falls in the middle of the work.
    QVERIFY(bar->value() > 0 && bar->value() < 1000);
    screenshot("muxing");
    QTest::mouseClick(child<QPushButton>(window.get(), "cancelButton"), Qt::LeftButton);
    // Cancelling is not done when the click returns; the muxer has to end first, and the window
    // reports that with the same signal as a normal end.
    QVERIFY(waitForMux(finished, 15000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!window->muxing());
    QCOMPARE(window->lastOutcome(), MuxWindow::Outcome::Cancelled);
    QCOMPARE(contents(output), QByteArray("the older stream"));
    // The two inputs and the older stream are all that is left, so the unfinished stream and its
    // working folder are gone.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"long.m2v", "long.mp2", "long.mpg"}));
    // The window must be ready for another mux after a cancel.
    QVERIFY(child<QPushButton>(window.get(), "muxButton")->isEnabled());
}

void TestMuxWindow::closingWhileMuxingStopsTheMuxerFirst() {
    QTemporaryDir out;
    const QString video = out.filePath(QStringLiteral("long.m2v"));
    const QString audio = out.filePath(QStringLiteral("long.mp2"));
    // Long enough that the window can be closed while the muxer is still at work.
    writeRepeated(stream("dvd.m2v"), video, 4000);
    writeRepeated(stream("dvd.mp2"), audio, 4000);
    window->choosePreset(MPLEX_DVD);
    QVERIFY(addAndWait({video, audio}));
    window->setOutput(out.filePath(QStringLiteral("long.mpg")));
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QTest::mouseClick(child<QPushButton>(window.get(), "muxButton"), Qt::LeftButton);
    // Progress above 0 shows that the muxer is really running; closing earlier would not test that
    // it is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(window.get(), "progressBar")->value() > 0 ||
                                 finished.count() > 0,
                             30000);
    QVERIFY2(finished.isEmpty(), "the long mux ended before the window was closed");
    // The window stays until the muxer has ended and its folder is gone.
    window->close();
    // The close is put off and not dropped: the window goes by itself once the mux has ended, as
    // the lines below wait for.
    QVERIFY(window->isVisible());
    QVERIFY(waitForMux(finished, 15000));
    QTRY_VERIFY(!window->isVisible());
    // No long.mpg, since the mux did not finish and there was no older one.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"long.m2v", "long.mp2"}));
}

void TestMuxWindow::keyboardAndScreenReaderReachEveryControl() {
    // Tab walks the controls in reading order.
    const QStringList order = {"inputList",          "addButton",       "removeButton",
                               "presetCombo",        "settingsButton",  "openSettingsButton",
                               "saveSettingsButton", "outputEdit",      "outputButton",
                               "muxButton",          "cancelButton",    "logView",
                               "resultLabel",        "openFolderButton"};
    // Follows Qt's focus chain, which is a ring through all the widgets, so the walk is bounded by
    // the number of expected names.
    QWidget* at = child<QWidget>(window.get(), "inputList");
    QStringList walked;
    for (int i = 0; i < order.size() && at; ++i) {
        walked << at->objectName();
        at = at->nextInFocusChain();
        // Labels and other widgets that take no focus are in the chain too, but Tab passes them
        // by.
        while (at && at->focusPolicy() == Qt::NoFocus) {
            at = at->nextInFocusChain();
        }
    }
    QCOMPARE(walked, order);
    // Each control has a name a screen reader speaks: its own text, an accessible name,
    // or a label that is its buddy.
    QList<QWidget*> named;
    // A label with a buddy names that control, and the ampersand in its text gives the control a
    // keyboard shortcut.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy()) {
            named << label->buddy();
            QVERIFY2(label->text().contains('&'), qPrintable(label->text()));
        }
    }
    for (const QString& name : order) {
        QWidget* widget = child<QWidget>(window.get(), name.toLatin1().constData());
        auto* button = qobject_cast<QPushButton*>(widget);
        // A button's own text is enough; an edit field or a list needs one of the other two.
        const bool hasName = !widget->accessibleName().isEmpty() ||
                             (button && !button->text().isEmpty()) || named.contains(widget);
        QVERIFY2(hasName, qPrintable(name));
    }
    // Tab does not stop at these, so they are tested apart from the list above. None has a label
    // or button text counted for it here, so each needs an accessible name.
    for (const char* name :
         {"progressBar", "timeLeftLabel", "summaryLabel", "recognitionLabel", "recognitionBar"}) {
        QVERIFY2(!child<QWidget>(window.get(), name)->accessibleName().isEmpty(), name);
    }
    // Delete removes the selected streams.
    QVERIFY(addAndWait({stream("dvd.m2v"), stream("dvd.mp2")}));
    auto* list = child<QTreeWidget>(window.get(), "inputList");
    // The key goes to the list, and it acts on the selected row, so the first stream is made
    // current beforehand.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Delete);
    // Only the first stream is gone; the other stays.
    QCOMPARE(window->inputs(), QStringList{stream("dvd.mp2")});
}

void TestMuxWindow::remembersFoldersSizeAndSettings() {
    // Differs from the size init() gives, so finding it again means it was remembered.
    window->resize(900, 700);
    window->choosePreset(MPLEX_SVCD);
    // Adding a stream is what makes the window remember the folder it came from.
    QVERIFY(addAndWait({stream("svcd.m2v")}));
    window->close();
    // The new window is built before the old one is destroyed, so it can only find what close()
    // has already written.
    window = std::make_unique<MuxWindow>(module, 0);
    QCOMPARE(window->size(), QSize(900, 700));
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_SVCD));
    // The folder alone is kept, without the stream's name.
    QCOMPARE(QSettings().value("folders/inputs").toString(), streams);
}

void TestMuxWindow::speaksGermanAndJapanese_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mux");
    // The name of the transport stream preset, which the window takes from the dialog's
    // translations and not from its own.
    QTest::addColumn<QString>("transport");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "&Multiplexen"
                            << "Transport-Stream";
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "多重化(&M)"
                              << "トランスポートストリーム";
}

void TestMuxWindow::speaksGermanAndJapanese() {
    QFETCH(QLocale, locale);
    QFETCH(QString, mux);
    QFETCH(QString, transport);
    // Installed while the window is open, so the texts must change in place without a new window.
    QVERIFY(installProgramTranslation(locale, moduleFolder()));
    // The window hears of the language on its next event round.
    QTRY_COMPARE(child<QPushButton>(window.get(), "muxButton")->text(), mux);
    // The preset names are the dialog's own translations.
    auto* presets = child<QComboBox>(window.get(), "presetCombo");
    // The whole entry has to match; if it does not, the message shows the first preset, which
    // tells what language the list is in.
    QVERIFY2(presets->findText(transport) >= 0, qPrintable(presets->itemText(0)));
    installProgramTranslation(QLocale(), moduleFolder());
    // Lets the window take up the old language again before it is destroyed.
    QCoreApplication::processEvents();
}

// Widgets need a full application, so this program cannot do without a platform plugin to draw on.
QTEST_MAIN(TestMuxWindow)
#include "tst_mux_window.moc"
