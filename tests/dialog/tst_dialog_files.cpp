// Loading, saving and dropping files in the dialog, through the module's own load and
// save functions and with scripted answers in place of the file dialogs.
#include "dialog/mpeg2_muxer_dlg.h"
#include "dialog_test_support.h"

#include "core/module_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <cstring>
#include <memory>

namespace {

// MP2M_DLG_NO_INITIAL_CHECK keeps the dialog from checking its record as it opens, so the log
// starts empty and a later count of checks belongs to the action under test. One test masks the
// bit out again to get a filled log.
const int pagesAndFiles =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_NO_INITIAL_CHECK;

// Compares the raw memory of the two records, including any padding between fields. A record that
// a test fills in by hand is therefore zeroed with memset first; leftover stack bytes would
// otherwise make equal settings look different.
bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// When the file cannot be opened, QVERIFY marks the test as failed but returns from this helper
// alone, so the calling test runs on. The QFile destructor flushes and closes the file, which
// makes the content readable as soon as the call returns.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened yields the same empty array as an empty file. Callers compare
// against content that is not empty, so a missing file still fails their test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A few MPEG-1 packs of VideoCD size: pack header, padding packet, program end code.
QByteArray smallProgramStream() {
    QByteArray stream;
    for (int pack = 0; pack < 8; ++pack) {
        // Filling the whole pack with 0xff first supplies the padding packet's payload; the two
        // headers are then copied over the first 18 bytes.
        QByteArray bytes(2324, '\xff');
        const char header[] = {0, 0, 1, '\xba', 0x21, 0, 1, 0, 1, '\x80', 0x1b, '\x91'};
        std::memcpy(bytes.data(), header, sizeof header);
        // The packet length counts the bytes after the length field itself: 2324 less the 12-byte
        // pack header and the 6-byte packet header is 2306, or 0x0902, stored high byte first as
        // 0x09 0x02. A wrong length would put the next pack header where a parser does not expect
        // it.
        const int padding = 2324 - 12 - 6;
        const char padHeader[] = {0, 0, 1, '\xbe', char(padding >> 8), char(padding & 0xff)};
        std::memcpy(bytes.data() + 12, padHeader, sizeof padHeader);
        stream += bytes;
    }
    // The explicit length is needed because the literal begins with zero bytes; without it
    // QByteArray would stop at the first one and append nothing. The finished stream is 8 * 2324 +
    // 4 = 18596 bytes.
    stream += QByteArray("\x00\x00\x01\xb9", 4);
    return stream;
}

// Keeps a dialog together with the host record it was opened on. The dialog receives the address
// of host, so host is declared first: it is constructed before the dialog and destroyed after it.
// Moving an Opened would leave the dialog pointing at the old host, so tests use it where it was
// built.
struct Opened {
    MuxerSettings host;
    std::unique_ptr<MPEG2MuxerDlg> dialog;

    explicit Opened(const MuxerSettings& settings, int flags = pagesAndFiles)
        : host(settings), dialog(std::make_unique<MPEG2MuxerDlg>(&host, flags, nullptr)) {}

    // The record the dialog is editing, as distinct from host, which loads and drops must leave
    // alone. It comes back as a reference, so a test that needs the state from before an action
    // copies it into a value.
    const MuxerSettings& working() const { return dialog->currentSettings(); }
    QTabWidget* tabs() const { return dialog->findChild<QTabWidget*>("tabWidget"); }
    // An empty string here means that the list has no current item, as happens for a multiplex
    // type without a preset.
    QString preset() const { return dialog->findChild<QComboBox*>("presetList")->currentText(); }
    QTextEdit* log() const { return dialog->findChild<QTextEdit*>("errorLog"); }
};

// Sends a drag entering the settings area; answers whether the area takes it.
bool dragEnterAccepted(QWidget* target, const QList<QUrl>& urls) {
    // The event stores a pointer to the mime data, not a copy, so data has to live until sendEvent
    // returns.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
    // Both halves matter: an area that accepts the event but changes the action to something other
    // than a copy counts as refusing it.
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
}

// A whole drag: Qt hands the drop only to the widget that took the drag's entry.
void dragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    // One mime object serves both events and must outlive them. The answer to the entry is not
    // looked at here, so a caller that wants to know whether the widget took the drag asks
    // dragEnterAccepted separately.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// Most tests follow one pattern: put files into a fresh temporary directory, script the answers of
// the file dialogs through ScriptedPrompts, open a dialog on sample settings, run a load or save
// slot, then compare the working record with a copy or with what the module itself reads. An empty
// scripted path stands for a cancelled file dialog.
class DialogFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadButtonReplacesTheRecord();
    void loadOfAPartialFileLeavesTheRestZero();
    void loadedTypeWithoutPresetSettlesOverTwoPushes();
    void failedLoadChangesNothingButTheDirectory();
    void failedLoadSaysWhy_data();
    void failedLoadSaysWhy();
    void longPathsLoseTheirMiddle();
    void cancelledLoadChangesNothing();
    void loadOfAnMpegFileFollowsTheModule();
    void saveAddsIniUnlessTheNameHasAConfigExtension_data();
    void saveAddsIniUnlessTheNameHasAConfigExtension();
    void saveAsksBeforeOverwriting();
    void invalidRecordIsSavedWithItsMessages();
    void failedSaveIsReported();
    void dragEnterTakesOnlySupportedFirstFiles_data();
    void dragEnterTakesOnlySupportedFirstFiles();
    void dropLoadsTheFirstFileWithoutMovingTheLoadDirectory();
    void dropsElsewhereDoNothing();

private:
    std::unique_ptr<QTemporaryDir> dir;
    // Joins the name to the directory without creating or checking anything, so tests can name
    // missing files on purpose and must make subdirectories themselves.
    QString path(const QString& name) const { return dir->filePath(name); }
};

void DialogFilesTest::init() {
    // Qt Test calls init before every test function and every data row. Replacing the pointer
    // deletes the previous directory with its contents, so no row sees files left by another; the
    // save test relies on this when it lists the whole directory.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void DialogFilesTest::loadButtonReplacesTheRecord() {
    ScriptedPrompts prompts;
    MuxerSettings saved = sampleSettings(MPLEX_SVCD);
    saved.VBR_multiplex = 1;
    QCOMPARE(MP2MConfigSave(&saved, path("svcd.cfg").toUtf8().constData()), 0);
    // The reference is what the module reads back into a zeroed record rather than the saved
    // record itself. Whatever the file does not carry is then zero on both sides and cannot upset
    // the byte comparison.
    MuxerSettings expected;
    std::memset(&expected, 0, sizeof expected);
    QCOMPARE(MP2MConfigLoad(&expected, path("svcd.cfg").toUtf8().constData()), 0);

    Opened opened(sampleSettings(MPLEX_DVD));
    // A copy taken before the load, to show at the end that loading replaces the dialog's working
    // record and does not write through to the host's.
    const MuxerSettings host = opened.host;
    prompts.openAnswer = path("svcd.cfg");
    opened.dialog->slotLoadSettings();
    QCOMPARE(prompts.captions, QStringList{"Load Config File..."});
    QCOMPARE(prompts.openDirs, QStringList{"./"});
    QCOMPARE(prompts.filters, QStringList{"Config Files (*.cfg *.ini);;MPEG Files (*.m2p *.m2t "
                                          "*.mp2 *.mpeg *.mpg *.trp *.ts *.ifo *.m2ts *.mts "
                                          "*.vob *.dat)"});
    QVERIFY(sameBytes(opened.working(), expected));
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-2 SuperVCD"));
    QVERIFY(sameBytes(opened.host, host));

    // The same file is loaded again just to see where the file dialog starts: the first call began
    // in "./", the second begins in the directory of the file that was loaded.
    opened.dialog->slotLoadSettings();
    QCOMPARE(prompts.openDirs.last(), QFileInfo(path("svcd.cfg")).absolutePath());
}

void DialogFilesTest::loadOfAPartialFileLeavesTheRestZero() {
    ScriptedPrompts prompts;
    // The file names one key, while the dialog starts from full DVD settings. If the load merged
    // the file into the current record, the DVD values would survive and the comparison with a
    // zeroed record would fail.
    writeFile(path("dvb.ini"), "[MP2M Settings]\nmplex_type = 8\n");
    Opened opened(sampleSettings(MPLEX_DVD));
    prompts.openAnswer = path("dvb.ini");
    opened.dialog->slotLoadSettings();
    MuxerSettings expected;
    std::memset(&expected, 0, sizeof expected);
    expected.mplex_type = MPLEX_DVB;
    // Except the greyed sector size, which a transport stream fixes at 188 bytes.
    expected.sector_size = 188;
    QVERIFY(sameBytes(opened.working(), expected));
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-2 DVB"));
}

void DialogFilesTest::loadedTypeWithoutPresetSettlesOverTwoPushes() {
    FakeMuxer muxer;
    // The decimal 4116 in the file is the 0x1014 that the check is expected to see below.
    writeFile(path("analysed.ini"), "[MP2M Settings]\nmplex_type = 4116\nsector_size = 2048\n");
    Opened opened(sampleSettings(MPLEX_DVD));
    opened.dialog->loadFromPath(path("analysed.ini"));
    // The check sees the type as loaded; the push after it normalises.
    QCOMPARE(muxer.lastCheckedType, 0x1014);
    // 0x1014 becomes 16, which has no preset: no current item, transport-stream controls.
    QCOMPARE(opened.working().mplex_type, 16);
    QCOMPARE(opened.dialog->findChild<QComboBox*>("presetList")->currentIndex(), -1);
    QVERIFY(!opened.dialog->findChild<QWidget*>("sizeSpin")->isEnabled());
    QVERIFY(opened.dialog->findChild<QWidget*>("paddingSpin")->isEnabled());

    // Restoring without a current preset takes the defaults of type 0.
    opened.dialog->findChild<QPushButton*>("presetButton")->click();
    QCOMPARE(muxer.lastDefaultsType, 0);
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-1"));

    // The restore above replaced the record, so the file is loaded again to get back to type 16
    // before the second push.
    opened.dialog->loadFromPath(path("analysed.ini"));
    QCOMPARE(opened.working().mplex_type, 16);
    // Editing a control unrelated to the type pushes the controls into the record once more, and
    // this second push turns 16 into MPLEX_DVD_VR, which does have a preset. The edit must really
    // change the value: QSpinBox sends no signal when it is set to the number it already shows.
    opened.dialog->findChild<QSpinBox*>("rateSpin")->setValue(3000);
    QCOMPARE(opened.working().mplex_type, int(MPLEX_DVD_VR));
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-2 DVD-VR"));
    QVERIFY(opened.dialog->findChild<QWidget*>("sizeSpin")->isEnabled());
}

void DialogFilesTest::failedLoadChangesNothingButTheDirectory() {
    ScriptedPrompts prompts;
    QDir(dir->path()).mkdir("sub");
    // The files cover separate causes of failure: a supported extension with unusable content,
    // usable content under an unsupported extension and, in the loop below, a name that does not
    // exist.
    writeFile(path("sub/broken.cfg"), "not a settings file\n");
    writeFile(path("sub/notes.txt"), "[MP2M Settings]\nmplex_type = 8\n");
    FakeMuxer muxer;
    muxer.infos << "checked";
    // Clearing the no-check bit makes the dialog check once on opening, which puts the scripted
    // "checked" line into the log. FakeMuxer is set up before the dialog for that reason. The log
    // text and the count of one then show that a failed load neither clears the log nor checks
    // again.
    Opened opened(sampleSettings(MPLEX_DVD), pagesAndFiles & ~MP2M_DLG_NO_INITIAL_CHECK);
    const MuxerSettings before = opened.working();
    const QString logBefore = opened.log()->toPlainText();
    for (const char* name : {"sub/broken.cfg", "sub/notes.txt", "sub/missing.ini"}) {
        prompts.openAnswer = path(name);
        opened.dialog->slotLoadSettings();
        QVERIFY2(sameBytes(opened.working(), before), name);
    }
    QCOMPARE(opened.log()->toPlainText(), logBefore);
    QCOMPARE(muxer.checks, 1);
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-2 DVD"));
    // An empty answer cancels the dialog, so this call merely records its starting directory. The
    // file "sub/x" need not exist, since absolutePath just drops the last part of the name; the
    // directory has moved although none of the loads succeeded.
    prompts.openAnswer.clear();
    opened.dialog->slotLoadSettings();
    QCOMPARE(prompts.openDirs.last(), QFileInfo(path("sub/x")).absolutePath());
}

void DialogFilesTest::failedLoadSaysWhy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing settings file") << "sub/missing.ini"
                                           << "No such file or folder.";
    QTest::newRow("missing stream") << "sub/missing.mpg"
                                    << "No such file or folder.";
    // The expected reason stops in the middle of the extension list. That is enough, because the
    // test compares the start of the message and not the whole of it.
    QTest::newRow("other extension")
        << "sub/notes.txt"
        << "Only settings files (*.cfg *.ini) and MPEG files (*.m2p *.m2t *.mp2 *.mpeg *.mpg *.trp";
    // A directory whose name ends in .ini passes the test on extensions, so the load has to notice
    // by itself that it is no regular file.
    QTest::newRow("folder") << "sub/folder.ini"
                            << "Not a regular file.";
    QTest::newRow("no stream in it") << "sub/noise.mpg"
                                     << "The file is not an MPEG stream whose kind could be "
                                        "recognised.";
}

// One warning, naming the file and the cause; the record stays as it was.
void DialogFilesTest::failedLoadSaysWhy() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    ScriptedPrompts prompts;
    QDir(dir->path()).mkpath("sub/folder.ini");
    writeFile(path("sub/notes.txt"), "[MP2M Settings]\nmplex_type = 8\n");
    // A run of 0x55 bytes contains no 00 00 01 start code, so nothing in it can pass for a pack or
    // packet header.
    writeFile(path("sub/noise.mpg"), QByteArray(4096, '\x55'));
    Opened opened(sampleSettings(MPLEX_DVD));
    const MuxerSettings before = opened.working();
    prompts.openAnswer = path(name);
    opened.dialog->slotLoadSettings();
    QVERIFY(sameBytes(opened.working(), before));
    QCOMPARE(prompts.warnings.size(), 1);
    const QString said = prompts.warnings.first();
    // The warning is laid out as a fixed first line, the path with native separators, an empty
    // line and then the reason. Text after the reason is left open.
    QVERIFY2(said.startsWith(QStringLiteral("The settings could not be loaded from\n") +
                             QDir::toNativeSeparators(path(name)) + QStringLiteral("\n\n") +
                             reason),
             qPrintable(said));
    // A dropped file that cannot be loaded is explained the same way.
    opened.dialog->loadFromPath(path(name));
    QCOMPARE(prompts.warnings.size(), 2);
    QCOMPARE(prompts.warnings.last(), prompts.warnings.first());
}

// A path too long for a message box keeps its start and its file name, and loses the
// middle to an ellipsis, in the load and the save warnings alike.
void DialogFilesTest::longPathsLoseTheirMiddle() {
    ScriptedPrompts prompts;
    Opened opened(sampleSettings(MPLEX_DVD));
    // Twelve folders of 22 characters and the file name add 276 characters to the temporary path.
    // None of these folders exists, so the load and the save both fail and each gives a warning to
    // inspect.
    const QString deep = path(QString("very long folder name/").repeated(12) + "settings.ini");
    prompts.openAnswer = deep;
    opened.dialog->slotLoadSettings();
    prompts.saveAnswer = deep;
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.warnings.size(), 2);
    for (const QString& warning : prompts.warnings) {
        // Section 1 counts from zero and is the second line of the warning, the one that holds the
        // path.
        const QString shown = warning.section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("settings.ini")), qPrintable(shown));
        // Four characters are compared because the test fixes no length for the part kept before
        // the ellipsis.
        QVERIFY2(shown.startsWith(QDir::toNativeSeparators(dir->path()).left(4)),
                 qPrintable(shown));
        // The limit is 480 pixels in the font of message boxes, not a number of characters, so the
        // result depends on the installed font.
        QVERIFY(QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(shown) <= 480);
    }
}

void DialogFilesTest::cancelledLoadChangesNothing() {
    ScriptedPrompts prompts;
    Opened opened(sampleSettings(MPLEX_DVD));
    const MuxerSettings before = opened.working();
    // No answer is scripted, which counts as cancelling. The second call shows that a cancelled
    // dialog also leaves the starting directory at "./".
    opened.dialog->slotLoadSettings();
    opened.dialog->slotLoadSettings();
    QVERIFY(sameBytes(opened.working(), before));
    QCOMPARE(prompts.openDirs, (QStringList{"./", "./"}));
}

void DialogFilesTest::loadOfAnMpegFileFollowsTheModule() {
    // Whether a stream-info library is at hand decides the outcome; the dialog must take
    // over exactly what the module's load gives, or keep its record when the load fails.
    writeFile(path("clip.mpg"), smallProgramStream());
    MuxerSettings direct;
    std::memset(&direct, 0, sizeof direct);
    // Loading the same file directly gives the yardstick for the dialog. The record is zeroed
    // first because the dialog's own load also leaves absent values at zero.
    const int32_t result = MP2MConfigLoad(&direct, path("clip.mpg").toUtf8().constData());

    Opened opened(sampleSettings(MPLEX_DVD));
    const MuxerSettings before = opened.working();
    opened.dialog->loadFromPath(path("clip.mpg"));
    if (result == 0) {
        MuxerSettings shown = direct;
        // A type without a preset does not stay as loaded: the dialog normalises it when the
        // controls are pushed back into the record. The expected record gets the same treatment,
        // while a type with a preset is compared unchanged.
        if (presetNames(buildPresetMap(), shown.mplex_type).isEmpty()) {
            shown.mplex_type = normalizeMuxerType(shown.mplex_type);
        }
        QCOMPARE(opened.working().mplex_type, shown.mplex_type);
        shown.mplex_type = opened.working().mplex_type;
        QVERIFY(sameBytes(opened.working(), shown));
    } else {
        QVERIFY(sameBytes(opened.working(), before));
    }
}

void DialogFilesTest::saveAddsIniUnlessTheNameHasAConfigExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "plain"
                                  << "plain.ini";
    QTest::newRow("cfg") << "dvd.cfg"
                         << "dvd.cfg";
    // Extensions are matched without regard to case, and the spelling that was chosen is kept in
    // the name of the file.
    QTest::newRow("capital CFG") << "DVD.CFG"
                                 << "DVD.CFG";
    QTest::newRow("mixed Ini") << "dvd.Ini"
                               << "dvd.Ini";
    // An unknown extension is kept and .ini is added after it, so dvd.txt does not become dvd.ini.
    QTest::newRow("other extension") << "dvd.txt"
                                     << "dvd.txt.ini";
    // A name ending in a dot has an empty extension, so .ini is appended after the existing dot
    // and two dots remain.
    QTest::newRow("dot only") << "dvd."
                              << "dvd..ini";
}

void DialogFilesTest::saveAddsIniUnlessTheNameHasAConfigExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    ScriptedPrompts prompts;
    Opened opened(sampleSettings(MPLEX_DVD));
    prompts.saveAnswer = path(chosen);
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.saveDirs, QStringList{"./"});
    QCOMPARE(prompts.filters, QStringList{"Config Files (*.cfg *.ini)"});
    // Comparing the full listing proves that the expected name was written and also that no second
    // file appeared under the name as chosen.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(prompts.questions, 0);
    QVERIFY(prompts.warnings.isEmpty());
    MuxerSettings reread;
    std::memset(&reread, 0, sizeof reread);
    // Reading the file back with the module's load shows that each accepted spelling, capitals
    // included, can be loaded again.
    QCOMPARE(MP2MConfigLoad(&reread, path(written).toUtf8().constData()), 0);
    QCOMPARE(reread.mplex_type, int(MPLEX_DVD));
    QCOMPARE(reread.user_mux_rate_bps, opened.working().user_mux_rate_bps);

    prompts.saveAnswer.clear();
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.saveDirs.last(), QFileInfo(path(written)).absolutePath());
}

void DialogFilesTest::saveAsksBeforeOverwriting() {
    ScriptedPrompts prompts;
    QDir(dir->path()).mkdir("sub");
    const QByteArray original = "# kept\n";
    writeFile(path("sub/existing.ini"), original);
    Opened opened(sampleSettings(MPLEX_DVD));
    // The chosen name has no extension and does not exist as such. The question can come up only
    // if the dialog looks for the file after adding .ini.
    prompts.saveAnswer = path("sub/existing");

    prompts.questionAnswer = false;
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.questions, 1);
    // The first caption belongs to the save dialog; the two after it are the title and the text of
    // the question.
    QCOMPARE(prompts.captions.mid(1),
             (QStringList{"Orvelle MPEG-1/2 Multiplexer",
                          "File already exists.\nDo you want to overwrite it?"}));
    QCOMPARE(readFile(path("sub/existing.ini")), original);
    // A second refused save, which also asks. Its starting directory is still "./", so a refusal
    // does not move the save directory to "sub".
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.saveDirs, (QStringList{"./", "./"}));

    prompts.questionAnswer = true;
    opened.dialog->slotSaveSettings();
    // Two refusals and one consent make three questions: an earlier answer is not remembered.
    QCOMPARE(prompts.questions, 3);
    const QByteArray rewritten = readFile(path("sub/existing.ini"));
    QVERIFY(rewritten.contains("[MP2M Settings]"));
    QVERIFY(rewritten.contains("mplex_type"));
    QVERIFY(prompts.warnings.isEmpty());
}

void DialogFilesTest::invalidRecordIsSavedWithItsMessages() {
    ScriptedPrompts prompts;
    FakeMuxer muxer;
    muxer.errors << "not a valid record";
    Opened opened(sampleSettings(MPLEX_DVD));
    // The scripted error is not in the log yet because the dialog opened without a check. The
    // message found at the end therefore comes from the one check that saving runs, and that error
    // does not keep the file from being written.
    QVERIFY(opened.log()->toPlainText().isEmpty());
    prompts.saveAnswer = path("invalid.cfg");
    opened.dialog->slotSaveSettings();
    QVERIFY(QFileInfo::exists(path("invalid.cfg")));
    QCOMPARE(muxer.checks, 1);
    QVERIFY(opened.log()->toPlainText().contains("not a valid record"));
}

void DialogFilesTest::failedSaveIsReported() {
    ScriptedPrompts prompts;
    Opened opened(sampleSettings(MPLEX_DVD));
    // The directories do not exist and saving does not create them. The name already ends in .ini,
    // so the path in the warning is the scripted one.
    const QString target = path("no/such/directory/settings.ini");
    prompts.saveAnswer = target;
    opened.dialog->slotSaveSettings();
    QCOMPARE(prompts.warnings.size(), 1);
    QVERIFY(prompts.warnings.first().contains(QDir::toNativeSeparators(target)));
    // The warning says why, not only that.
    QVERIFY2(prompts.warnings.first().contains(QStringLiteral("No such file or folder.")),
             qPrintable(prompts.warnings.first()));
    QVERIFY(!QFileInfo::exists(target));
}

void DialogFilesTest::dragEnterTakesOnlySupportedFirstFiles_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("accepted");
    // Nothing is created under /data, so these rows show that a drag is judged by the name of the
    // file without opening it.
    auto file = [](const char* name) {
        return QUrl::fromLocalFile(QStringLiteral("/data/") + name);
    };
    for (const char* name :
         {"a.cfg", "a.ini", "a.m2p", "a.m2t", "a.mp2", "a.mpeg", "a.mpg", "a.trp", "a.ts", "a.ifo",
          "settings.CFG", "movie.MPEG", "clip.m2ts", "00001.MTS", "VTS_01_1.VOB"}) {
        QTest::newRow(name) << QList<QUrl>{file(name)} << true;
    }
    // The last extension decides: a.cfg.bak is refused although .cfg occurs in its name.
    for (const char* name :
         {"archive.tar.gz", "clip.mp4", "noextension", "a.cfg.bak", "a.txt", "a.m2ts.bak"}) {
        QTest::newRow(name) << QList<QUrl>{file(name)} << false;
    }
    QTest::newRow("first of two counts") << QList<QUrl>{file("a.txt"), file("b.cfg")} << false;
    QTest::newRow("first supported") << QList<QUrl>{file("b.cfg"), file("a.txt")} << true;
    // The extension would be accepted, so the refusal rests on the URL not being a local file.
    QTest::newRow("not a local file")
        << QList<QUrl>{QUrl("http://example.org/settings.cfg")} << false;
    QTest::newRow("no urls") << QList<QUrl>{} << false;
}

void DialogFilesTest::dragEnterTakesOnlySupportedFirstFiles() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, accepted);
    Opened opened(sampleSettings(MPLEX_DVD));
    QCOMPARE(dragEnterAccepted(opened.tabs(), urls), accepted);
}

void DialogFilesTest::dropLoadsTheFirstFileWithoutMovingTheLoadDirectory() {
    ScriptedPrompts prompts;
    // The two files carry different types, 8 and 3. Had the second file been loaded as well or
    // instead, the type would end up as 3.
    writeFile(path("dvb.ini"), "[MP2M Settings]\nmplex_type = 8\nsector_size = 188\n");
    writeFile(path("svcd.ini"), "[MP2M Settings]\nmplex_type = 3\n");
    Opened opened(sampleSettings(MPLEX_DVD));
    const MuxerSettings host = opened.host;
    dragAndDrop(opened.tabs(),
                {QUrl::fromLocalFile(path("dvb.ini")), QUrl::fromLocalFile(path("svcd.ini"))});
    QCOMPARE(opened.working().mplex_type, int(MPLEX_DVB));
    QCOMPARE(opened.working().sector_size, 188);
    QCOMPARE(opened.preset(), QStringLiteral("MPEG-2 DVB"));
    QVERIFY(sameBytes(opened.host, host));
    // No answer is scripted, so this load is cancelled and serves to read the starting directory.
    // It is still "./", unlike after a load through the button.
    opened.dialog->slotLoadSettings();
    QCOMPARE(prompts.openDirs, QStringList{"./"});
}

void DialogFilesTest::dropsElsewhereDoNothing() {
    writeFile(path("dvb.ini"), "[MP2M Settings]\nmplex_type = 8\n");
    Opened opened(sampleSettings(MPLEX_DVD));
    const MuxerSettings before = opened.working();
    const QList<QUrl> urls = {QUrl::fromLocalFile(path("dvb.ini"))};
    for (const char* name : {"presetFrame", "infoFrame", "errorLog", "bannerFrame"}) {
        auto* widget = opened.dialog->findChild<QWidget*>(name);
        QVERIFY2(!dragEnterAccepted(widget, urls), name);
        // The drag is also played to its end, so the record is compared after a drop attempt and
        // not merely after a refused entry.
        dragAndDrop(widget, urls);
    }
    // A drop without files, should one arrive, is ignored.
    QMimeData empty;
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    // The filter is called directly because Qt would not deliver a drop whose entry was refused.
    // It has to return false and leave the event unaccepted, which is how a drop event starts out.
    QVERIFY(!opened.dialog->eventFilter(opened.tabs(), &event));
    QVERIFY(!event.isAccepted());
    QVERIFY(sameBytes(opened.working(), before));
}

// Provides a main function with a QApplication, which the widgets need. The .moc include after it
// belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN(DialogFilesTest)
#include "tst_dialog_files.moc"
