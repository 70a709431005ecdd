// One run of a muxer through the platform's child process, on a thread of its own so
// that the window stays live: its messages line by line, the share of its inputs read
// so far, and a Cancel that ends it cleanly (SIGTERM, then SIGKILL after a grace).
#ifndef MP2MCONFIG_QT_MUX_JOB_H
#define MP2MCONFIG_QT_MUX_JOB_H

#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <string>
#include <vector>

struct MuxOutcome {
    bool started = false;
    int startError = 0; // errno of a start that failed (ENOENT: not installed)
    int exitCode = 0;   // the muxer's, or 128 + signal
    bool cancelled = false;
};

class MuxJob : public QObject {
    Q_OBJECT

public:
    // arguments[0] is the program, found on PATH; inputs are watched for the progress;
    // keptDescriptor (or -1) stays open in the muxer.
    MuxJob(std::vector<std::string> arguments, QStringList inputs, int keptDescriptor,
           QObject* parent = nullptr);
    ~MuxJob() override;
    MuxJob(const MuxJob&) = delete;
    MuxJob& operator=(const MuxJob&) = delete;

    void start();
    void cancel();
    // Blocks until the run is over; for a window that goes while muxing.
    void wait();

signals:
    void messageLine(const QString& line);
    void progress(double share);
    void finished(const MuxOutcome& outcome);

private:
    MuxOutcome run();

    std::vector<std::string> arguments;
    QStringList inputs;
    int keptDescriptor;
    std::atomic<bool> cancelRequested{false};
    QThread* thread = nullptr;
};

Q_DECLARE_METATYPE(MuxOutcome)

#endif
