// Recognition and settings loads that take long (a stalled network share, a huge damaged
// file) run beside the window: the window answers all the while, shows that it is
// reading, takes each answer when it comes and keeps to what the person asked for last.
// The module here sits beside a stand-in stream-info library that answers only when told.
#include "heartbeat.h"
#include "mux_window.h"

#include "hostclient/module_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// The stand-in's answers: "KIND HAS_SUBTYPE SUBTYPE RESULT", "wait" in front for one
// that comes when released.
const QByteArray slowVideo = "wait 4 0 0 0\n";
const QByteArray audio = "0 0 0 0\n";
const QByteArray slowTransport = "wait 3 1 5 0\n";
const QByteArray superVcd = "2 1 3 0\n";

} // namespace

class TestRecognitionBesideTheWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theWindowAnswersWhileAStreamIsRead();
    void anAnswerForAStreamRemovedMeanwhileGoesNowhere();
    void theLastSettingsRequestWins_data();
    void theLastSettingsRequestWins();

private:
    QString file(const char* name, const QByteArray& answer);
    void release(const QString& path);
    QTreeWidget* list() { return window->findChild<QTreeWidget*>(QStringLiteral("inputList")); }

    QTemporaryDir config;
    std::unique_ptr<QTemporaryDir> streams;
    hostclient::ModuleClient module;
    std::unique_ptr<MuxWindow> window;
};

void TestRecognitionBesideTheWindow::initTestCase() {
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("mp2m"));
    QCoreApplication::setApplicationName(QStringLiteral("mp2mconfig-qt-test"));
    std::string error;
    QVERIFY2(module.open(SLOW_MODULE_PATH, error), error.c_str());
}

void TestRecognitionBesideTheWindow::init() {
    QSettings().clear();
    streams = std::make_unique<QTemporaryDir>();
    QVERIFY(streams->isValid());
    window = std::make_unique<MuxWindow>(module, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestRecognitionBesideTheWindow::cleanup() {
    // A read still held would hold the window's end for ten seconds.
    for (const QString& name : QDir(streams->path()).entryList(QDir::Files)) {
        release(streams->filePath(name));
    }
    window.reset();
}

QString TestRecognitionBesideTheWindow::file(const char* name, const QByteArray& answer) {
    const QString path = streams->filePath(QLatin1String(name));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(answer);
    }
    return path;
}

void TestRecognitionBesideTheWindow::release(const QString& path) {
    QFile go(path + QStringLiteral(".go"));
    QVERIFY(go.open(QIODevice::WriteOnly));
}

void TestRecognitionBesideTheWindow::theWindowAnswersWhileAStreamIsRead() {
    const QString video = file("film.m2v", slowVideo);
    QSignalSpy finished(window.get(), &MuxWindow::recognitionFinished);
    QElapsedTimer call;
    call.start();
    window->addFiles({video});
    QVERIFY2(call.elapsed() < 1000, "adding a stream waits for its recognition");

    // Busy, and saying so, while the loop keeps turning.
    auto* muxButton = window->findChild<QPushButton*>(QStringLiteral("muxButton"));
    auto* busy = window->findChild<QProgressBar*>(QStringLiteral("recognitionBar"));
    QVERIFY(window->recognising());
    QCOMPARE(list()->topLevelItemCount(), 1);
    QCOMPARE(list()->topLevelItem(0)->text(1), QStringLiteral("recognising…"));
    QVERIFY(busy->isVisible());
    QVERIFY(!muxButton->isEnabled());
    Heartbeat heartbeat;
    QTest::qWait(400);
    QVERIFY2(heartbeat.beats >= 20, qPrintable(QString::number(heartbeat.beats)));
    QVERIFY2(heartbeat.longest < 250, qPrintable(QString::number(heartbeat.longest)));
    // And usable: a format chosen meanwhile is taken at once.
    window->choosePreset(MPLEX_VCD);
    QCOMPARE(window->record().mplex_type, int32_t(MPLEX_VCD));
    QVERIFY(window->recognising());
    QCOMPARE(finished.count(), 0);

    release(video);
    QVERIFY(finished.wait(5000));
    QVERIFY(!window->recognising());
    QVERIFY2(list()->topLevelItem(0)->text(1).contains(QStringLiteral("video")),
             qPrintable(list()->topLevelItem(0)->text(1)));
    QVERIFY(!busy->isVisible());
    QVERIFY(muxButton->isEnabled());
}

void TestRecognitionBesideTheWindow::anAnswerForAStreamRemovedMeanwhileGoesNowhere() {
    const QString video = file("film.m2v", slowVideo);
    const QString sound = file("sound.mp2", audio);
    window->addFiles({video});
    // Removed while it is read, then added again: only the second answer has a row.
    list()->topLevelItem(0)->setSelected(true);
    window->findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    QCOMPARE(list()->topLevelItemCount(), 0);
    window->addFiles({sound, video});
    QCOMPARE(window->inputs(), QStringList({sound, video}));
    release(video);
    QTRY_VERIFY(!window->recognising());
    QCOMPARE(window->inputs(), QStringList({sound, video}));
    QVERIFY2(list()->topLevelItem(0)->text(1).contains(QStringLiteral("audio")),
             qPrintable(list()->topLevelItem(0)->text(1)));
    QVERIFY2(list()->topLevelItem(1)->text(1).contains(QStringLiteral("video")),
             qPrintable(list()->topLevelItem(1)->text(1)));
}

void TestRecognitionBesideTheWindow::theLastSettingsRequestWins_data() {
    QTest::addColumn<QString>("then");
    QTest::addColumn<int>("type");
    QTest::newRow("another MPEG file") << "svcd.mpg" << int{MPLEX_SVCD};
    QTest::newRow("a settings file") << "dvd.cfg" << int{MPLEX_DVD};
    QTest::newRow("a preset") << "VideoCD" << int{MPLEX_VCD};
}

void TestRecognitionBesideTheWindow::theLastSettingsRequestWins() {
    QFETCH(QString, then);
    QFETCH(int, type);
    const QString transport = file("broadcast.ts", slowTransport);
    file("svcd.mpg", superVcd);
    file("dvd.cfg", "[MP2M Settings]\nmplex_type = 4\n");
    QSignalSpy opened(window.get(), &MuxWindow::settingsOpened);
    window->openSettings(transport);
    QVERIFY(window->recognising());
    if (then == QLatin1String("VideoCD")) {
        window->choosePreset(MPLEX_VCD);
    } else {
        window->openSettings(streams->filePath(then));
    }
    // A stream added last is read after both, so its answer comes after theirs.
    window->addFiles({file("sound.mp2", audio)});
    release(transport);
    QTRY_VERIFY(!window->recognising());
    QCOMPARE(window->record().mplex_type, int32_t(type));
    QCOMPARE(opened.count(), then == QLatin1String("VideoCD") ? 0 : 1);
}

QTEST_MAIN(TestRecognitionBesideTheWindow)
#include "tst_recognition_beside_the_window.moc"
