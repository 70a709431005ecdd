#include "mux_job.h"

#include "platform/child_process.h"

#include <QFile>

namespace {

// How long a muxer has to end after Cancel before it is killed.
constexpr int graceMs = 3000;

} // namespace

MuxJob::MuxJob(std::vector<std::string> arguments, QStringList inputs, int keptDescriptor,
               QObject* parent)
    : QObject(parent), arguments(std::move(arguments)), inputs(std::move(inputs)),
      keptDescriptor(keptDescriptor) {
    qRegisterMetaType<MuxOutcome>();
}

MuxJob::~MuxJob() {
    if (thread) {
        cancel();
        thread->wait();
        delete thread;
    }
}

void MuxJob::start() {
    thread = QThread::create([this] {
        const MuxOutcome outcome = run();
        emit finished(outcome);
    });
    thread->start();
}

void MuxJob::cancel() {
    cancelRequested = true;
}

void MuxJob::wait() {
    if (thread) {
        thread->wait();
    }
}

MuxOutcome MuxJob::run() {
    platform::ChildOptions options;
    for (const QString& input : inputs) {
        options.watchedInputs.push_back(QFile::encodeName(input).toStdString());
    }
    double lastShare = -1;
    options.onProgress = [&](uint64_t read, uint64_t total) {
        const double share = total > 0 ? static_cast<double>(read) / static_cast<double>(total) : 0;
        if (share != lastShare) {
            lastShare = share;
            emit progress(share);
        }
    };
    options.onLine = [this](const std::string& line) {
        emit messageLine(QString::fromLocal8Bit(line.c_str()));
    };
    options.stopRequested = [this] { return cancelRequested.load(); };
    options.graceMs = graceMs;
    if (keptDescriptor >= 0) {
        options.keptDescriptors.push_back(keptDescriptor);
    }
    const platform::ChildRun run = platform::runChild(arguments, options);
    MuxOutcome outcome;
    outcome.started = run.started;
    outcome.startError = run.startError;
    outcome.exitCode = run.exitCode;
    // A stop signal to the program ends the muxer as Cancel does.
    outcome.cancelled = run.stopped || run.interrupted;
    if (run.started && run.exitCode == 0 && !outcome.cancelled) {
        emit progress(1.0);
    }
    return outcome;
}
