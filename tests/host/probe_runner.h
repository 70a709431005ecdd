// Runs a probe program in a process of its own, with its own environment.
#ifndef MP2M_TEST_PROBE_RUNNER_H
#define MP2M_TEST_PROBE_RUNNER_H

#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

struct ProbeRun {
    bool finished = false;
    int exitCode = -1;
    QStringList lines; // standard output, one entry per line
    QString errors;
};

struct ProbeEnvironment {
    QMap<QString, QString> set;
    QStringList unset;
};

ProbeRun runProbe(const QString& program, const QStringList& arguments,
                  const ProbeEnvironment& environment = {});

// The lines that start with prefix, without it.
QStringList linesWith(const QStringList& lines, const QString& prefix);

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

#endif
