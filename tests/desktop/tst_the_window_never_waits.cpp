// The window never freezes and closes at once: the check of a finished stream runs beside
// it, shows that it runs and can be stopped, and a late answer of a check stopped
// meanwhile changes nothing; closing the program while a read is stalled takes the window
// off the screen at once and ends the process soon after, as a person sees it on X.
// The muxes are real (mplex); the check's read takes as long as the test wants.
#include "heartbeat.h"
#include "mux_window.h"

#include "conformance/conformance_check.h"
#include "hostclient/module_client.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const QString streams = QStringLiteral(STREAM_DIR);

QString stream(const char* name) {
    return streams + '/' + QLatin1String(name);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A check whose read goes on until the test releases it (two seconds at most), in blocks
// of 10 ms between which it stops when told to, unless it stalls as a hung share does;
// then the real check gives the report.
class SlowCheck {
public:
    void reset(bool stalling) {
        released = false;
        stalls = stalling;
        stopped = false;
        running = 0;
    }
    MuxWindow::StreamCheck function() {
        return [this](const std::string& path, int32_t type, const std::atomic<bool>& stop) {
            ++running;
            QElapsedTimer clock;
            clock.start();
            while (!released && clock.elapsed() < 2000) {
                if (stop && !stalls) {
                    stopped = true;
                    break;
                }
                QThread::msleep(10);
            }
            conformance::Report report = conformance::checkStreamFile(path, type, stop);
            --running;
            return report;
        };
    }
    std::atomic<bool> released{false};
    std::atomic<bool> stalls{false};
    std::atomic<bool> stopped{false};
    std::atomic<int> running{0};
};

// The X server as a window manager sees it: the program's top-level window by its
// process, whether it is on the screen, and the close a title bar's button sends.
class WindowManagerView {
public:
    WindowManagerView() : connection(xcb_connect(nullptr, nullptr)) {}
    ~WindowManagerView() { xcb_disconnect(connection); }
    WindowManagerView(const WindowManagerView&) = delete;
    WindowManagerView& operator=(const WindowManagerView&) = delete;

    bool ok() const { return xcb_connection_has_error(connection) == 0; }

    xcb_window_t shownWindowOf(qint64 pid) {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        xcb_window_t found = XCB_NONE;
        if (!tree) {
            return found;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_NONE; ++i) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            if (property && xcb_get_property_value_length(property) == 4 &&
                *static_cast<uint32_t*>(xcb_get_property_value(property)) == pid &&
                shown(children[i])) {
                found = children[i];
            }
            std::free(property);
        }
        std::free(tree);
        return found;
    }

    bool shown(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        return viewable;
    }

    void close(xcb_window_t window) {
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection;
};

} // namespace

class TestTheWindowNeverWaits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theWindowTurnsWhileTheFinishedStreamIsChecked();
    void aCheckStoppedMeanwhileChangesNothing_data();
    void aCheckStoppedMeanwhileChangesNothing();
    void closingDuringAStalledReadEndsTheProgramAtOnce_data();
    void closingDuringAStalledReadEndsTheProgramAtOnce();

private:
    template <typename T> T* child(const char* name) {
        return window->findChild<T*>(QLatin1String(name));
    }
    // Muxes inputs into output and waits until the check of the result has begun.
    bool muxUntilChecking(const QStringList& inputs, const QString& output);

    QTemporaryDir config;
    hostclient::ModuleClient module;
    SlowCheck slow;
    std::unique_ptr<MuxWindow> window;
};

void TestTheWindowNeverWaits::initTestCase() {
    QVERIFY(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QCoreApplication::setOrganizationName(QStringLiteral("mp2m"));
    QCoreApplication::setApplicationName(QStringLiteral("mp2mconfig-qt-test"));
    std::string error;
    QVERIFY2(module.open(MODULE_PATH, error), error.c_str());
    QVERIFY2(QFileInfo::exists(stream("dvd.m2v")), "the multiplexing suite's streams are made");
}

void TestTheWindowNeverWaits::init() {
    QSettings().clear();
    slow.reset(false);
    window = std::make_unique<MuxWindow>(module, 0);
    window->setStreamCheck(slow.function());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestTheWindowNeverWaits::cleanup() {
    slow.released = true;
    window.reset();
}

bool TestTheWindowNeverWaits::muxUntilChecking(const QStringList& inputs, const QString& output) {
    window->choosePreset(MPLEX_DVD);
    window->addFiles(inputs);
    if (!QTest::qWaitFor([this] { return !window->recognising(); }, 20000)) {
        return false;
    }
    window->setOutput(output);
    QTest::mouseClick(child<QPushButton>("muxButton"), Qt::LeftButton);
    return QTest::qWaitFor([this] { return window->checking() || !window->muxing(); }, 30000) &&
           window->checking();
}

void TestTheWindowNeverWaits::theWindowTurnsWhileTheFinishedStreamIsChecked() {
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("film.mpg"));
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QVERIFY(muxUntilChecking({stream("dvd.m2v"), stream("dvd.mp2")}, output));

    // Live, and saying what it does, while the check reads.
    Heartbeat heartbeat;
    QTest::qWait(400);
    QVERIFY2(heartbeat.beats >= 20, qPrintable(QString::number(heartbeat.beats)));
    QVERIFY2(heartbeat.longest < 250, qPrintable(QString::number(heartbeat.longest)));
    QVERIFY(window->checking());
    QVERIFY(finished.isEmpty());
    QCOMPARE(child<QLabel>("recognitionLabel")->text(),
             QStringLiteral("Checking the finished stream…"));
    QVERIFY(child<QLabel>("recognitionLabel")->isVisible());
    QVERIFY(child<QProgressBar>("recognitionBar")->isVisible());
    const QString log = child<QPlainTextEdit>("logView")->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("\nChecking film.mpg against the rules of MPEG-2 DVD…")),
             qPrintable(log));
    // The next streams can be set up meanwhile; only the next mux waits, and the check
    // can be stopped.
    QVERIFY(!child<QPushButton>("muxButton")->isEnabled());
    QVERIFY(child<QPushButton>("cancelButton")->isEnabled());
    QVERIFY(child<QPushButton>("addButton")->isEnabled());
    QVERIFY(!QFileInfo::exists(output));

    slow.released = true;
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), true);
    const QString result = child<QLabel>("resultLabel")->text();
    QVERIFY2(window->lastOutcome() == MuxWindow::Outcome::Passed, qPrintable(result));
    QVERIFY2(
        result.startsWith(QStringLiteral("film.mpg written. Conformance check passed: a MPEG-2 DVD "
                                         "stream (MPEG-2 DVD multiplex")),
        qPrintable(result));
    QVERIFY(QFileInfo(output).size() > 1000);
    QCOMPARE(entries(out.path()), QStringList{"film.mpg"});
    QVERIFY(!child<QProgressBar>("recognitionBar")->isVisible());
    QVERIFY(child<QPushButton>("muxButton")->isEnabled());
    QVERIFY(child<QPushButton>("openFolderButton")->isEnabled());
}

void TestTheWindowNeverWaits::aCheckStoppedMeanwhileChangesNothing_data() {
    QTest::addColumn<bool>("stalls");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("muxAgain");
    QTest::newRow("Cancel, and the check stops at its next block")
        << false << false << "dvd.mp2" << false;
    QTest::newRow("Cancel while the read stalls, then mux again")
        << true << false << "dvd.mp2" << true;
    QTest::newRow("Cancel while a stream that fails the check is read")
        << true << false << "vcd.mp2" << false;
    QTest::newRow("closed, and the check stops at its next block")
        << false << true << "dvd.mp2" << false;
    QTest::newRow("closed while the read stalls") << true << true << "dvd.mp2" << false;
}

void TestTheWindowNeverWaits::aCheckStoppedMeanwhileChangesNothing() {
    QFETCH(bool, stalls);
    QFETCH(bool, close);
    QFETCH(QString, audio);
    QFETCH(bool, muxAgain);
    slow.reset(stalls);
    QTemporaryDir out;
    const QString output = out.filePath(QStringLiteral("film.mpg"));
    QFile old(output);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the older stream");
    old.close();
    QSignalSpy finished(window.get(), &MuxWindow::muxFinished);
    QVERIFY(muxUntilChecking({stream("dvd.m2v"), stream(audio.toLatin1().constData())}, output));
    QTRY_COMPARE(slow.running.load(), 1);

    QElapsedTimer clock;
    clock.start();
    if (close) {
        window->close();
        QVERIFY2(!window->isVisible() && clock.elapsed() < 100,
                 qPrintable(QString::number(clock.elapsed())));
        // The program's end waits a moment for the check: one that stops at its next
        // block has ended by then, a stalled one is left behind once the moment is up.
        clock.restart();
        QCOMPARE(window->finishWork(300), !stalls);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    } else {
        QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
        QVERIFY(clock.elapsed() < 100);
        QVERIFY(!window->checking());
        QCOMPARE(window->lastOutcome(), MuxWindow::Outcome::Cancelled);
        QCOMPARE(child<QLabel>("resultLabel")->text(),
                 QStringLiteral("Cancelled: the check was stopped and nothing was written."));
        QVERIFY(!child<QProgressBar>("recognitionBar")->isVisible());
        QVERIFY(child<QPushButton>("muxButton")->isEnabled());
        QCOMPARE(finished.count(), 1);
    }
    if (!stalls) {
        QTRY_VERIFY(slow.stopped.load());
    }
    if (muxAgain) {
        // Started over while the first check still reads: the new stream's check waits
        // behind it, and only the new one is heard of.
        QTest::mouseClick(child<QPushButton>("muxButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->checking(), 30000);
        QCOMPARE(slow.running.load(), 1);
        slow.released = true;
        QVERIFY(finished.wait(10000));
        QTest::qWait(200);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.last().first().toBool(), true);
        QCOMPARE(window->lastOutcome(), MuxWindow::Outcome::Passed);
        QVERIFY(QFileInfo(output).size() > 1000);
        QCOMPARE(entries(out.path()), QStringList{"film.mpg"});
        return;
    }
    // The late answer of the stopped check goes nowhere, and nothing of it is written.
    slow.released = true;
    QTRY_COMPARE(slow.running.load(), 0);
    QTRY_COMPARE(entries(out.path()), QStringList{"film.mpg"});
    QTest::qWait(200);
    QCOMPARE(contents(output), QByteArray("the older stream"));
    QCOMPARE(finished.count(), close ? 0 : 1);
    if (!close) {
        QCOMPARE(window->lastOutcome(), MuxWindow::Outcome::Cancelled);
        QCOMPARE(child<QLabel>("resultLabel")->text(),
                 QStringLiteral("Cancelled: the check was stopped and nothing was written."));
    }
}

void TestTheWindowNeverWaits::closingDuringAStalledReadEndsTheProgramAtOnce_data() {
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a stream being recognised") << QStringList{"film.m2v"};
    QTest::newRow("a stream being recognised, two more waiting")
        << QStringList{"film.m2v", "sound.mp2", "more.m2v"};
}

void TestTheWindowNeverWaits::closingDuringAStalledReadEndsTheProgramAtOnce() {
    QFETCH(QStringList, files);
    QTemporaryDir folder;
    QTemporaryDir home;
    QStringList arguments{QStringLiteral("--module"), QStringLiteral(SLOW_MODULE_PATH)};
    for (const QString& name : files) {
        // The stand-in stream-info library answers once NAME.go exists, or after ten
        // seconds.
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.endsWith(QStringLiteral(".mp2")) ? "wait 0 0 0 0\n" : "wait 4 0 0 0\n");
        arguments << file.fileName();
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PROGRAM_PATH), arguments);
    QVERIFY(program.waitForStarted());
    WindowManagerView display;
    QVERIFY(display.ok());
    xcb_window_t shown = XCB_NONE;
    QVERIFY(QTest::qWaitFor(
        [&] { return (shown = display.shownWindowOf(program.processId())) != XCB_NONE; }, 10000));
    QTest::qWait(300); // the first file is inside the library by now

    QElapsedTimer clock;
    clock.start();
    display.close(shown);
    QVERIFY(QTest::qWaitFor([&] { return !display.shown(shown); }, 5000));
    const qint64 hidden = clock.elapsed();
    QVERIFY(program.waitForFinished(8000));
    const qint64 ended = clock.elapsed();
    const QByteArray errors = program.readAllStandardError();
    QVERIFY2(hidden < 500, qPrintable(QString::number(hidden)));
    // Well before the stalled read would have answered.
    QVERIFY2(ended < 4000, qPrintable(QString::number(ended)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
}

QTEST_MAIN(TestTheWindowNeverWaits)
#include "tst_the_window_never_waits.moc"
