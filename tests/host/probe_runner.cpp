#include "probe_runner.h"

#include <QProcess>
#include <QProcessEnvironment>

ProbeRun runProbe(const QString& program, const QStringList& arguments,
                  const ProbeEnvironment& environment) {
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.unset) {
        processEnvironment.remove(name);
    }
    for (auto it = environment.set.cbegin(); it != environment.set.cend(); ++it) {
        processEnvironment.insert(it.key(), it.value());
    }

    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    process.start(program, arguments);
    ProbeRun run;
    // A hung probe must fail the test, not the whole run.
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
    }
    process.waitForFinished();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList linesWith(const QStringList& lines, const QString& prefix) {
    QStringList found;
    for (const QString& line : lines) {
        if (line.startsWith(prefix)) {
            found << line.mid(prefix.size());
        }
    }
    return found;
}
