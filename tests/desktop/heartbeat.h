// Counts the event loop's turns while a test waits, and the longest it stood still: a
// window that stays live turns every few milliseconds.
#ifndef TESTS_DESKTOP_HEARTBEAT_H
#define TESTS_DESKTOP_HEARTBEAT_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class Heartbeat : public QObject {
public:
    Heartbeat() {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, this, [this] {
            longest = std::max(longest, clock.restart());
            ++beats;
        });
        timer.start(5);
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 longest = 0;
    int beats = 0;
};

#endif
