#include "dialog_hosting.h"

#include "companion_binding.h"
#include "display_availability.h"
#include "localization.h"
#include "process_state.h"
#include "x11_foreign_parent.h"

#include <QApplication>
#include <QDialog>

#include <memory>

namespace host {

namespace {

// Qt keeps argc and argv for the application's lifetime and needs argv[0].
int moduleArgc = 1;
char moduleName[] = "gui_mp2m";
char* moduleArgv[] = {moduleName, nullptr};

int runInHostApplication(QApplication* application, MuxerSettings* settings, uint32_t flags,
                         DialogFactory createDialog) {
    installLocalization();
    QWidget* parent = QApplication::activeWindow();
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
    auto application = std::make_unique<QApplication>(moduleArgc, moduleArgv);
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
    if (!hostApplication) {
        if (QCoreApplication::instance()) {
            return MP2M_DIALOG_NOT_SHOWN;
        }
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
