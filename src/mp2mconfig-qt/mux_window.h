// The program's main window: streams in, a format and its settings, an output file,
// and a mux that runs beside the window with its progress, messages and result.
#ifndef MP2MCONFIG_QT_MUX_WINDOW_H
#define MP2MCONFIG_QT_MUX_WINDOW_H

#include "companions.h"
#include "conformance/conformance_check.h"
#include "hostclient/module_client.h"
#include "mux_job.h"
#include "muxoutput/output_file.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

class MuxWindow : public QMainWindow {
    Q_OBJECT

public:
    // How the last mux ended.
    enum class Outcome { None, Passed, Findings, Unchecked, Failed, Cancelled };

    // The companions are loaded from beside the module.
    MuxWindow(hostclient::ModuleClient& module, uint32_t dialogFlags, QWidget* parent = nullptr);
    ~MuxWindow() override;

    // Adds streams to the inputs and recognises each beside the window, which stays live;
    // a settings file among them is opened as the settings instead.
    void addFiles(const QStringList& paths);
    // Loads the record from a settings or MPEG file through the module, beside the
    // window; settingsOpened says how it went. A file that cannot be read leaves the
    // record as it was; a later request (another file, a preset, the dialog's OK) wins
    // over one still running.
    void openSettings(const QString& path);
    bool saveSettings(const QString& path);
    void setOutput(const QString& path);
    void choosePreset(int32_t type);

    // A .cfg or .ini file, which the module's load reads as settings.
    static bool isSettingsFile(const QString& path);

    // How a finished stream is judged: conformance::checkStreamFile, which stops between
    // its blocks once stop is set; it runs beside the window.
    using StreamCheck = std::function<conformance::Report(const std::string& path, int32_t type,
                                                          const std::atomic<bool>& stop)>;
    void setStreamCheck(StreamCheck judge);

    // For the end of the program, once the window is closed: what is still read or checked
    // beside it is told to stop, and waited for up to boundMs. False when a read is still
    // inside a library then (a stalled file), which the process must not unload nor wait
    // for; a stream being put in place is always waited for.
    bool finishWork(int boundMs);

    const MuxerSettings& record() const { return settings; }
    QStringList inputs() const;
    QString output() const;
    bool muxing() const { return job != nullptr; }
    // The finished stream is being checked (and put in place when it passes).
    bool checking() const { return check != nullptr; }
    // Streams or settings are still being read.
    bool recognising() const { return pendingRecognitions > 0 || settingsLoading; }
    int32_t lastDialogResult() const { return dialogResult; }
    Outcome lastOutcome() const { return outcome; }

public slots:
    // Opens the module's dialog on the record, in this program's own application.
    int32_t editSettings();
    void startMux();
    void cancelMux();

signals:
    void dialogFinished(int32_t result);
    void settingsOpened(bool loaded);
    // Nothing is left to recognise or load.
    void recognitionFinished();
    void muxFinished(bool written);
    // Open folder asks the desktop to show this folder.
    void folderOpenRequested(const QUrl& folder);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void retranslate();
    void fillPresets();
    void showRecord();
    void judgeInputs();
    struct CheckRun;
    struct CheckAnswer;

    void recognised(quint64 serial, const StreamFacts& facts);
    void settingsLoaded(quint64 request, const QString& path, bool loaded,
                        const MuxerSettings& record);
    // Later requests win over a settings load still running.
    void supersedeSettingsLoad();
    void showRecognition();
    void setBusy(bool busy);
    void log(const QString& line);
    void showResult(const QString& text, bool good);
    void addStreamsByDialog();
    void openSettingsByDialog();
    void saveSettingsByDialog();
    void chooseOutputByDialog();
    void removeSelectedInputs();
    void presetChosen(int index);
    void showProgress(double share);
    void muxEnded(const MuxOutcome& run);
    // Checks the finished stream beside the window, and puts it in place when it passes.
    void startCheck();
    // The check's answer; true when the stream was written.
    bool judged(const CheckRun& run, const CheckAnswer& answer);
    void checkEnded(quint64 serial, const CheckAnswer& answer);
    // Tells the check to stop; false when its stream is already being put in place.
    bool dropCheck();
    // Tells everything still to be read or checked to stop, and forgets it.
    void stopWork();
    void suggestOutput();
    QString folderFor(const QString& key) const;
    void rememberFolder(const QString& key, const QString& path);
    void remember();

    hostclient::ModuleClient& module;
    uint32_t dialogFlags;
    Companions companions;
    MuxerSettings settings{};
    QString settingsSource; // the file the record came from, if any
    int32_t dialogResult = 0;
    Outcome outcome = Outcome::None;
    QList<StreamFacts> inputFacts;

    // Recognition, settings loads and the check of a finished stream read files, which can
    // take long (a network share, a huge damaged file): one at a time on a thread of their
    // own, each answer coming back as an event. A stream's row is known by its serial, so
    // the answer for a row removed meanwhile goes nowhere; only the last settings request
    // and the last check count. Closing the window starts a new generation: work of an
    // older one is skipped before it reaches a library, and its answers go nowhere.
    QThreadPool worker;
    std::atomic<quint64> generation{0};
    std::atomic<int> placing{0}; // streams being put in place
    StreamCheck streamCheck;
    quint64 lastSerial = 0;
    QSet<quint64> unrecognised;
    int pendingRecognitions = 0;
    quint64 settingsRequest = 0;
    bool settingsLoading = false;
    std::shared_ptr<CheckRun> check;
    quint64 checkSerial = 0;

    // A run in progress: the job, where it writes, the final name.
    MuxJob* job = nullptr;
    std::unique_ptr<muxoutput::OutputPlan> target;
    QString finalOutput;
    QString muxerName;
    QElapsedTimer elapsed;
    bool closeAfterMux = false;

    QLabel* streamsLabel = nullptr;
    QTreeWidget* inputList = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QLabel* presetLabel = nullptr;
    QComboBox* presetCombo = nullptr;
    QPushButton* settingsButton = nullptr;
    QPushButton* openSettingsButton = nullptr;
    QPushButton* saveSettingsButton = nullptr;
    QLabel* summaryLabel = nullptr;
    QLabel* outputLabel = nullptr;
    QLineEdit* outputEdit = nullptr;
    QPushButton* outputButton = nullptr;
    QPushButton* muxButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* timeLeftLabel = nullptr;
    QLabel* logLabel = nullptr;
    QPlainTextEdit* logView = nullptr;
    QLabel* resultLabel = nullptr;
    QPushButton* openFolderButton = nullptr;
    QLabel* recognitionLabel = nullptr;
    QProgressBar* recognitionBar = nullptr;
};

#endif
