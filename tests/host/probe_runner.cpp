#include "probe_runner.h"

#include "child_process.h"

ProbeRun runProbe(const QString& program, const QStringList& arguments,
                  const ProbeEnvironment& environment) {
    testsupport::ProgramCall call;
    call.arguments = {program.toStdString()};
    for (const QString& argument : arguments) {
        call.arguments.push_back(argument.toStdString());
    }
    call.searchPath = true;
    for (const QString& name : environment.unset) {
        call.dropEnvironment.push_back(name.toStdString());
    }
    for (auto it = environment.set.cbegin(); it != environment.set.cend(); ++it) {
        call.extraEnvironment.push_back((it.key() + '=' + it.value()).toStdString());
    }
    // A hung probe must fail the test, not the whole run.
    call.timeoutSeconds = 60;
    const testsupport::ProgramRun child = testsupport::runProgram(call);
    ProbeRun run;
    run.finished = child.started && child.finished;
    run.exitCode = child.signal == 0 ? child.exitCode : -1;
    run.lines = QString::fromStdString(child.out).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromStdString(child.err);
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
