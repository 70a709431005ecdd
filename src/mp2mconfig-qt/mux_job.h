// One run of a muxer, off the window's thread: its messages line by line, the share
// of its inputs read so far, and a Cancel that ends it cleanly.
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
    // arguments[0] is the program, found on PATH; inputs are read for the progress.
    MuxJob(std::vector<std::string> arguments, QStringList inputs, QObject* parent = nullptr);
    ~MuxJob() override;

    void start();
    // Asks the muxer to stop (SIGTERM), and kills it after a grace of a few seconds.
    void cancel();
    // Blocks until the run is over; for a window that closes while muxing.
    void wait();
    bool running() const;

signals:
    void messageLine(const QString& line);
    void progress(double share);
    void finished(const MuxOutcome& outcome);

private:
    MuxOutcome run();

    std::vector<std::string> arguments;
    QStringList inputs;
    std::atomic<bool> cancelRequested{false};
    QThread* thread = nullptr;
};

Q_DECLARE_METATYPE(MuxOutcome)

#endif
