// The desktop program: streams in, a format, Mux; its dialog is the module's own,
// hosted in this program's application.
#include "dialog_closer.h"
#include "mux_window.h"
#include "program_translation.h"

#include "hostclient/module_client.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// MP2M_INSTALLED_MODULE_DIR, set by the build: the module's folder relative to the
// program's folder once installed.
constexpr char installedModuleDir[] = MP2M_INSTALLED_MODULE_DIR;

constexpr uint32_t defaultFlags =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

// How long a closed window's reads and checks have to stop before the process leaves
// them behind.
constexpr int leaveWorkMs = 1500;

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

// The end of the program once the window is closed. What still reads beside it is told
// to stop and given a moment; a read that a stalled file holds inside a library can
// neither be waited for nor outlive the libraries, so the process then ends without
// unloading anything (what the window keeps was saved as it closed).
int leave(MuxWindow& window, int code) {
    window.hide();
    QCoreApplication::processEvents(); // off the screen before any wait
    if (!window.finishWork(leaveWorkMs)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    // Qt aborts the process when it finds no display; say so instead.
    if (!hasDisplay()) {
        std::fprintf(stderr, "mp2mconfig-qt: no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen "
                             "for a run without one)\n");
        return 4;
    }
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("mp2m"));
    QCoreApplication::setApplicationName(QStringLiteral("mp2mconfig-qt"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mp2mconfig-qt"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Multiplexes elementary video and audio streams into a DVD, VideoCD, SuperVCD, "
        "transport stream or Blu-ray stream, with the settings of the module's dialog."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("streams to multiplex; a .cfg/.ini file is opened as the settings (and "
                       "saved there when the dialog is accepted unattended)"),
        QStringLiteral("[FILE...]"));
    const QCommandLineOption moduleOption(
        QStringLiteral("module"),
        QStringLiteral("the module to load (default: $MP2M_MODULE, else %1)")
            .arg(QFile::decodeName(hostclient::findModulePath({}, installedModuleDir).c_str())),
        QStringLiteral("PATH"));
    const QCommandLineOption flagsOption(QStringLiteral("flags"),
                                         QStringLiteral("dialog flags (default 0x51)"),
                                         QStringLiteral("N"));
    const QCommandLineOption acceptOption(
        QStringLiteral("auto-accept-after"),
        QStringLiteral("open the dialog at once, press OK after MS milliseconds, save the "
                       "settings file given, then quit"),
        QStringLiteral("MS"));
    const QCommandLineOption rejectOption(
        QStringLiteral("auto-reject-after"),
        QStringLiteral("open the dialog at once, cancel it after MS milliseconds, then quit"),
        QStringLiteral("MS"));
    parser.addOptions({moduleOption, flagsOption, acceptOption, rejectOption});
    parser.process(application);

    bool flagsValid = true;
    const uint32_t flags =
        parser.isSet(flagsOption) ? parser.value(flagsOption).toUInt(&flagsValid, 0) : defaultFlags;
    const bool unattended = parser.isSet(acceptOption) || parser.isSet(rejectOption);
    if (!flagsValid || (parser.isSet(acceptOption) && parser.isSet(rejectOption))) {
        std::fprintf(stderr, "%s", qUtf8Printable(parser.helpText()));
        return 2;
    }

    // A path, never a bare name that the loader would look up in its search path.
    const std::string modulePath =
        QFile::encodeName(
            QFileInfo(
                parser.isSet(moduleOption)
                    ? parser.value(moduleOption)
                    : QFile::decodeName(hostclient::findModulePath({}, installedModuleDir).c_str()))
                .absoluteFilePath())
            .toStdString();
    installProgramTranslation(QLocale(),
                              QFileInfo(QFile::decodeName(modulePath.c_str())).absolutePath());
    hostclient::ModuleClient module;
    std::string error;
    if (!module.open(modulePath, error)) {
        std::fprintf(stderr, "mp2mconfig-qt: %s\n", error.c_str());
        if (!unattended) {
            QMessageBox::critical(nullptr, QStringLiteral("mp2mconfig-qt"),
                                  QString::fromLocal8Bit(error.c_str()));
        }
        return 1;
    }

    MuxWindow window(module, flags);
    QObject::connect(&window, &MuxWindow::folderOpenRequested,
                     [](const QUrl& folder) { QDesktopServices::openUrl(folder); });
    const QStringList files = parser.positionalArguments();
    window.addFiles(files);
    window.show();
    if (!unattended) {
        return leave(window, application.exec());
    }

    // Unattended: the dialog over the record, OK or Cancel pressed after a while, and
    // the settings file given saved when it was accepted.
    QString settingsFile;
    for (const QString& file : files) {
        if (MuxWindow::isSettingsFile(file)) {
            settingsFile = file;
        }
    }
    const bool accept = parser.isSet(acceptOption);
    const int delayMs = parser.value(accept ? acceptOption : rejectOption).toInt();
    new DialogCloser(accept, delayMs, &application);
    int exitCode = 0;
    QObject::connect(&window, &MuxWindow::dialogFinished, &application, [&](int32_t result) {
        std::printf("dialog result %d\n", result);
        std::fflush(stdout);
        if (result == MP2M_DIALOG_ACCEPTED && !settingsFile.isEmpty() &&
            !window.saveSettings(settingsFile)) {
            std::fprintf(stderr, "mp2mconfig-qt: %s could not be saved\n",
                         qUtf8Printable(settingsFile));
            exitCode = 3;
        }
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    });
    // The dialog opens on the record of the settings file given, once that is read.
    auto openDialog = [&window] { QTimer::singleShot(0, &window, &MuxWindow::editSettings); };
    if (window.recognising()) {
        QObject::connect(&window, &MuxWindow::recognitionFinished, &window, openDialog,
                         Qt::SingleShotConnection);
    } else {
        openDialog();
    }
    application.exec();
    return leave(window, exitCode);
}
