// A host window of another X client, run as a process of its own for one test.
#ifndef MP2M_TEST_HOST_WINDOW_PROCESS_H
#define MP2M_TEST_HOST_WINDOW_PROCESS_H

#include <QProcess>
#include <QStringList>

class HostWindow {
public:
    HostWindow(int x, int y, int width, int height) {
        process.start(QStringLiteral(X11_HOST_WINDOW),
                      {QString::number(x), QString::number(y), QString::number(width),
                       QString::number(height)});
        if (process.waitForReadyRead(10000)) {
            id = QString::fromLatin1(process.readLine()).trimmed();
        }
    }
    ~HostWindow() {
        process.kill();
        process.waitForFinished();
    }
    // The button presses the window reported, waiting a little for the first.
    QStringList presses(int waitMs) {
        process.waitForReadyRead(waitMs);
        return QString::fromLatin1(process.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QString id;

private:
    QProcess process;
};

#endif
