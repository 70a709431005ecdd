// Runs dialog calls with a stand-in dialog and reports what the hosting did.
// Scenarios: null-settings, host-null, host-not-application, own PLAN..., within-application,
// own-named PLAN..., host-app PLAN..., host-app-active, host-app-shown, x11 WINDOW CLICK_X CLICK_Y, where PLAN is
// accept or reject.
#include "host/companion_binding.h"
#include "host/dialog_hosting.h"
#include "host/localization.h"
#include "process_state_digest.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace host;

namespace {

QString plan;
int dialogsCreated = 0;
QString clickAt; // "x y" in root coordinates, clicked while the dialog is up

void report(const char* key, const QString& value) {
    std::printf("%s: %s\n", key, qUtf8Printable(value));
    std::fflush(stdout);
}

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// What the X server says about the dialog's window.
void reportX11(QWidget* dialog) {
    xcb_connection_t* connection = x11Connection();
    const auto window = static_cast<xcb_window_t>(dialog->winId());
    xcb_get_property_reply_t* transient = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool hasTransient = transient && xcb_get_property_value_length(transient) == 4;
    report("transient-for",
           hasTransient
               ? QString::number(*static_cast<uint32_t*>(xcb_get_property_value(transient)))
               : QStringLiteral("none"));
    std::free(transient);

    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, window,
                                  xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, 0,
                                  0),
        nullptr);
    if (origin) {
        report("position", QStringLiteral("%1 %2").arg(origin->dst_x).arg(origin->dst_y));
    }
    std::free(origin);
}

// Once the server has answered a request of ours, it has handled the click sent before.
void syncWithServer() {
    xcb_connection_t* connection = x11Connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

class StandInDialog : public QDialog {
public:
    StandInDialog(MuxerSettings* settings, QWidget* parent)
        : QDialog(parent), hostSettings(settings), working(*settings) {
        resize(400, 500);
        working.mplex_type = working.mplex_type == MPLEX_DVD ? MPLEX_SVCD : MPLEX_DVD;
    }

    void accept() override {
        *hostSettings = working;
        QDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        report("active", QApplication::activeWindow() == this ? "yes" : "no");
        report("parent", parentWidget() ? parentWidget()->objectName() : QStringLiteral("none"));
        report("text", QCoreApplication::translate("Probe", "greeting"));
        report("platform", QGuiApplication::platformName());
        report("application-name", QCoreApplication::applicationName());
        // Give the window time to be mapped before looking at it from outside.
        QTimer::singleShot(plan == "x11" ? 300 : 0, this, [this] { finish(); });
    }

private:
    void finish() {
        if (plan != "x11") {
            plan == "accept" ? accept() : reject();
            return;
        }
        reportX11(this);
        if (!clickAt.isEmpty()) {
            QProcess::execute("xdotool", {"mousemove", "--sync", clickAt.section(' ', 0, 0),
                                          clickAt.section(' ', 1, 1), "click", "1"});
            syncWithServer();
        }
        reject();
    }

    MuxerSettings* hostSettings;
    MuxerSettings working;
};

QDialog* createStandIn(MuxerSettings* settings, uint32_t, QWidget* parent) {
    ++dialogsCreated;
    return new StandInDialog(settings, parent);
}

MuxerSettings patternedSettings() {
    MuxerSettings settings;
    auto* bytes = reinterpret_cast<unsigned char*>(&settings);
    for (size_t i = 0; i < sizeof settings; ++i) {
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    settings.mplex_type = MPLEX_MPEG2;
    return settings;
}

// One call; reports its result, whether the record is untouched and what it left.
void call(uint32_t flags, void* host) {
    MuxerSettings settings = patternedSettings();
    const MuxerSettings before = settings;
    const int32_t result = hostDialog(&settings, flags, host, createStandIn);
    report("result", QString::number(result));
    report("record",
           std::memcmp(&settings, &before, sizeof settings) == 0 ? "unchanged" : "changed");
    report("application", QCoreApplication::instance() ? "alive" : "none");
    report("libraries",
           !muxerLibrary && !streamInfoLibrary && !localizeLibrary ? "released" : "held");
    report("platform-after", QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")));
    report("application-name-after", QCoreApplication::applicationName());
}

int runPlans(char** plans, int count, uint32_t flags, void* host) {
    for (int i = 0; i < count; ++i) {
        plan = QString::fromLatin1(plans[i]);
        call(flags, host);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const QString scenario = QString::fromLatin1(argv[1]);
    if (scenario == "null-settings") {
        report("result", QString::number(hostDialog(nullptr, 0, nullptr, createStandIn)));
        report("bound", muxDefaults ? "yes" : "no");
    } else if (scenario == "host-null") {
        plan = "accept";
        call(MP2M_DLG_HOST_APPLICATION, nullptr);
    } else if (scenario == "host-not-application") {
        // Host application mode with something that is not the process's application.
        plan = "accept";
        MuxerSettings notAnApplication = patternedSettings();
        call(MP2M_DLG_HOST_APPLICATION, &notAnApplication);
        QApplication application(argc, argv);
        call(MP2M_DLG_HOST_APPLICATION, &notAnApplication);
    } else if (scenario == "own") {
        runPlans(argv + 2, argc - 2, MP2M_DLG_SHOW_OPTION_PAGES, nullptr);
    } else if (scenario == "own-repeat" && argc == 3) {
        // Many calls in a row, each with an application of its own.
        plan = "reject";
        const int calls = std::atoi(argv[2]);
        int rejected = 0;
        for (int i = 0; i < calls; ++i) {
            MuxerSettings settings = patternedSettings();
            rejected += hostDialog(&settings, 0, nullptr, createStandIn) == MP2M_DIALOG_REJECTED;
        }
        report("rejected", QString::number(rejected));
    } else if (scenario == "own-state") {
        // A host that set its locale from the environment for its messages only.
        std::setlocale(LC_MESSAGES, "");
        report("before", QString::fromStdString(processStateDigest()));
        runPlans(argv + 2, argc - 2, 0, nullptr);
        report("after", QString::fromStdString(processStateDigest()));
    } else if (scenario == "own-with-window") {
        // A window id where the platform has no foreign windows, or one that names none.
        runPlans(argv + 3, argc - 3, 0,
                 reinterpret_cast<void*>(std::strtoull(argv[2], nullptr, 0)));
    } else if (scenario == "within-application") {
        QCoreApplication application(argc, argv);
        plan = "accept";
        call(0, nullptr);
    } else if (scenario == "own-named") {
        // A host that named its process before making any application.
        QCoreApplication::setApplicationName(QStringLiteral("host's own name"));
        runPlans(argv + 2, argc - 2, 0, nullptr);
    } else if (scenario == "host-app" || scenario == "host-app-active" ||
               scenario == "host-app-shown") {
        QApplication application(argc, argv);
        QWidget mainWindow;
        mainWindow.setObjectName("mainWindow");
        QWidget hiddenWindow;
        hiddenWindow.setObjectName("hiddenWindow");
        if (scenario == "host-app-active") {
            mainWindow.show();
            QApplication::setActiveWindow(&mainWindow);
        } else if (scenario == "host-app-shown") {
            // Shown, but no window is active: a compositor that tells no one which is.
            mainWindow.show();
            QApplication::setActiveWindow(nullptr);
        }
        runPlans(argv + 2, argc - 2, MP2M_DLG_HOST_APPLICATION, &application);
    } else if (scenario == "x11" && argc >= 3) {
        plan = "x11";
        if (argc >= 5) {
            clickAt = QStringLiteral("%1 %2").arg(argv[3], argv[4]);
        }
        call(0, reinterpret_cast<void*>(std::strtoull(argv[2], nullptr, 0)));
    } else {
        std::fprintf(stderr, "unknown scenario\n");
        return 2;
    }
    report("dialogs", QString::number(dialogsCreated));
    return 0;
}
