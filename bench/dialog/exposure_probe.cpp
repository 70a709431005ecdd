#include "exposure_probe.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

BenchClock::time_point paintedAt;

class ExposureProbe : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fired && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            fired = true;
            // The window paints while the expose event is handled; a zero timer runs
            // once that has returned.
            QTimer::singleShot(0, this, [] {
                paintedAt = BenchClock::now();
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
        }
        return false;
    }

private:
    bool fired = false;
};

void watchApplication() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ExposureProbe(application));
}

} // namespace

void armExposureProbe() {
    qAddPreRoutine(watchApplication);
}

BenchClock::time_point lastDialogPainted() {
    return paintedAt;
}
