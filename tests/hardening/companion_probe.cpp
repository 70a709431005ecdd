// A Qt host that loads a module copy by path and either opens the dialog in its own
// application or loads a file, then reports what happened on stdout:
//   companion_probe MODULE dialog ok|cancel   "log <line>" per info-window line (after
//                                              OK), then "open after ok" if OK left it open
//   companion_probe MODULE load FILE
// and in both cases "result R type T sector S" for the host's record afterwards.
#include <mp2m/mp2m_module.h>

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {

template <typename Fn> Fn service(MP2MConfigGetAPIExtFn getApi, int32_t id) {
    return reinterpret_cast<Fn>(getApi(id));
}

void printLog(QDialog* dialog) {
    const auto* log = dialog->findChild<QTextEdit*>("errorLog");
    if (!log) {
        std::printf("no info window\n");
        return;
    }
    for (QString line : log->toPlainText().split(QLatin1Char('\n'))) {
        // The message as the muxer printed it, without the word for its kind.
        for (const char* kind : {"Error: ", "Warning: ", "Note: "}) {
            if (line.startsWith(QLatin1String(kind))) {
                line.remove(0, int(qstrlen(kind)));
                break;
            }
        }
        std::printf("log %s\n", line.toUtf8().constData());
    }
}

// Waits for the modal dialog, reports its info window and presses OK or Cancel.
void driveDialog(bool pressOk) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, pressOk] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        if (!pressOk) {
            printLog(dialog);
            dialog->reject();
            return;
        }
        // OK checks the record again and rewrites the info window before it closes.
        QMetaObject::invokeMethod(dialog, "slotAccept");
        printLog(dialog);
        if (dialog->isVisible()) {
            std::printf("open after ok\n");
            dialog->reject();
        }
    });
    poll->start(20);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto getApi =
        module ? reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(module, "MP2MConfigGetAPIExt"))
               : nullptr;
    if (!getApi) {
        std::fprintf(stderr, "cannot use module %s\n", argv[1]);
        return 2;
    }
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.mplex_type = MPLEX_DVD;
    settings.sector_size = 1234;

    int32_t result = -1;
    if (std::strcmp(argv[2], "load") == 0) {
        result = service<MP2MConfigLoadFn>(getApi, MP2M_API_LOAD)(&settings, argv[3]);
    } else {
        QApplication app(argc, argv);
        driveDialog(std::strcmp(argv[3], "ok") == 0);
        result = service<MP2MConfigShowDialogFn>(getApi, MP2M_API_SHOW_DIALOG)(
            &settings, MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_HOST_APPLICATION, &app);
    }
    std::printf("result %d type %d sector %d\n", result, settings.mplex_type, settings.sector_size);
    return 0;
}
