#include "dialog_hosting.h"

#include "companion_binding.h"
#include "display_availability.h"
#include "localization.h"
#include "process_state.h"
#include "x11_foreign_parent.h"

#include <QApplication>
#include <QDialog>

#include <cstdlib>
#include <memory>
#include <string>

namespace host {

namespace {

// Qt keeps argc and argv for the application's lifetime and needs argv[0], which also
// names the windows' X11 instance (WM_CLASS) in the module's own application.
int moduleArgc = 1;
char moduleName[] = "orvelle-mp2m";
char* moduleArgv[] = {moduleName, nullptr};

// How screen readers announce the module's own application, and what a desktop matches
// its windows against.
const char applicationName[] = "Orvelle MPEG-1/2 Multiplexer";
const char desktopFileName[] = "orvelle-mp2m";

// The host's window to stand over: the active one where the platform has one (not every
// Wayland compositor tells), else the window that has the focus, else the host's one
// visible main window.
QWidget* hostParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus->window();
    }
    QWidget* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (!widget->isVisible() || widget->isMinimized() ||
            (type != Qt::Window && type != Qt::Dialog)) {
            continue;
        }
        // A visible dialog of the host is nearer the user than its main window.
        if (!found || (type == Qt::Dialog && found->windowType() != Qt::Dialog)) {
            found = widget;
        }
    }
    return found;
}

// What the module's own application sets on Qt's process-wide state; the host may
// create an application of its own later and must find its own settings.
class ApplicationIdentity {
public:
    ApplicationIdentity()
        : name(QCoreApplication::applicationName()),
          desktopFile(QGuiApplication::desktopFileName()) {}
    void adopt() const {
        QCoreApplication::setApplicationName(QString::fromLatin1(applicationName));
        QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));
    }
    void restore() const {
        QCoreApplication::setApplicationName(name);
        QGuiApplication::setDesktopFileName(desktopFile);
    }

private:
    QString name;
    QString desktopFile;
};

// A host that hands over its X11 window is an X client; in a Wayland session the dialog
// must be an X client too (through XWayland), or it could be neither the host's transient
// nor modal over it nor placed over it.
class PlatformChoice {
public:
    explicit PlatformChoice(bool hostWindowGiven) {
        const char* display = std::getenv("DISPLAY");
        if (!hostWindowGiven || !display || !*display) {
            return;
        }
        if (const char* chosen = std::getenv("QT_QPA_PLATFORM")) {
            previous = chosen;
            hadPrevious = true;
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        changed = true;
    }
    ~PlatformChoice() {
        if (!changed) {
            return;
        }
        if (hadPrevious) {
            setenv("QT_QPA_PLATFORM", previous.c_str(), 1);
        } else {
            unsetenv("QT_QPA_PLATFORM");
        }
    }
    PlatformChoice(const PlatformChoice&) = delete;
    PlatformChoice& operator=(const PlatformChoice&) = delete;

private:
    bool changed = false;
    bool hadPrevious = false;
    std::string previous;
};

int runInHostApplication(QApplication* application, MuxerSettings* settings, uint32_t flags,
                         DialogFactory createDialog) {
    installLocalization();
    QWidget* parent = hostParent();
    QDialog* dialog = createDialog(settings, flags, parent);
    if (!parent) {
        QApplication::setActiveWindow(dialog);
    }
    QObject::connect(application, &QGuiApplication::lastWindowClosed, application,
                     &QCoreApplication::quit);
    const int result = dialog->exec();
    delete dialog;
    return result;
}

int runInOwnApplication(MuxerSettings* settings, uint32_t flags, void* hostWindow,
                        DialogFactory createDialog, DisplayCheck& display) {
    // Everything of the process that the application changes and the host can see.
    const ProcessState hostState = ProcessState::capture();
    const ApplicationIdentity hostIdentity;
    auto application = std::make_unique<QApplication>(moduleArgc, moduleArgv);
    hostIdentity.adopt();
    // The application holds its own connection now; ours may go.
    display.release();
    installLocalization();
    std::unique_ptr<X11ForeignParent> parent;
    if (hostWindow) {
        parent = X11ForeignParent::wrap(reinterpret_cast<uintptr_t>(hostWindow));
    }
    QDialog* dialog = createDialog(settings, flags, nullptr);
    if (parent) {
        parent->adopt(dialog);
        // Placed by hand so that Qt's own centring on show does not apply.
        dialog->move(centredPosition(parent->rect(), dialog->size()));
    }
    QApplication::setActiveWindow(dialog);
    QObject::connect(application.get(), &QGuiApplication::lastWindowClosed, application.get(),
                     &QCoreApplication::quit);
    const int result = dialog->exec();
    delete dialog;
    parent.reset();
    application.reset();
    hostIdentity.restore();
    hostState.restore();
    return result;
}

} // namespace

int32_t hostDialog(MuxerSettings* settings, uint32_t flags, void* host,
                   DialogFactory createDialog) {
    if (!settings) {
        return MP2M_DIALOG_NOT_SHOWN;
    }
    const bool hostApplication = flags & MP2M_DLG_HOST_APPLICATION;
    // Qt supports one application per process and aborts the process when it finds
    // no display: decline before anything is bound or shown.
    std::unique_ptr<DisplayCheck> display;
    // Before the check, which must look at the platform the application will use.
    std::unique_ptr<PlatformChoice> platform;
    if (!hostApplication) {
        if (QCoreApplication::instance()) {
            return MP2M_DIALOG_NOT_SHOWN;
        }
        platform = std::make_unique<PlatformChoice>(host != nullptr);
        display = std::make_unique<DisplayCheck>();
        if (!display->available()) {
            return MP2M_DIALOG_NOT_SHOWN;
        }
    }

    bindCompanionLibraries();
    int result;
    if (hostApplication) {
        // What was bound stays bound until the next call's binding releases it. The host
        // must pass the process's application object: anything else would be used as one.
        if (!host || host != static_cast<void*>(QCoreApplication::instance()) ||
            !qobject_cast<QApplication*>(QCoreApplication::instance())) {
            return MP2M_DIALOG_NOT_SHOWN;
        }
        result =
            runInHostApplication(static_cast<QApplication*>(host), settings, flags, createDialog);
    } else {
        result = runInOwnApplication(settings, flags, host, createDialog, *display);
    }
    releaseLocalizationLibrary();
    releaseCompanionLibraries();
    return result == QDialog::Accepted ? MP2M_DIALOG_ACCEPTED : MP2M_DIALOG_REJECTED;
}

} // namespace host
