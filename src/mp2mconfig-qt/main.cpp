// A Qt host program that opens the configuration dialog inside its own application.
#include "dialog_closer.h"
#include "module_library.h"
#include "settings_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t defaultFlags =
    MP2M_DLG_SHOW_OPTION_PAGES | MP2M_DLG_SHOW_LOAD_SAVE | MP2M_DLG_COLOR_MESSAGES;

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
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
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Edits a multiplexer settings file in the module's dialog, hosted by this program's "
        "own Qt application."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("settings file to edit; saved when accepted"));
    const QCommandLineOption moduleOption(
        QStringLiteral("module"),
        QStringLiteral("the module to load (default: %1)").arg(ModuleLibrary::defaultPath()),
        QStringLiteral("PATH"));
    const QCommandLineOption flagsOption(QStringLiteral("flags"),
                                         QStringLiteral("dialog flags (default 0x51)"),
                                         QStringLiteral("N"));
    const QCommandLineOption acceptOption(
        QStringLiteral("auto-accept-after"),
        QStringLiteral("open the dialog at once, press OK after MS milliseconds, then quit"),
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
    if (!flagsValid || parser.positionalArguments().size() > 1 ||
        (parser.isSet(acceptOption) && parser.isSet(rejectOption))) {
        std::fprintf(stderr, "%s", qUtf8Printable(parser.helpText()));
        return 2;
    }

    ModuleLibrary module;
    const QString modulePath =
        parser.isSet(moduleOption) ? parser.value(moduleOption) : ModuleLibrary::defaultPath();
    if (!module.open(modulePath)) {
        std::fprintf(stderr, "mp2mconfig-qt: %s\n", qUtf8Printable(module.errorText));
        return 1;
    }

    SettingsWindow window(module, parser.positionalArguments().value(0), flags);
    window.show();
    QObject::connect(&window, &SettingsWindow::dialogFinished, [](int32_t result) {
        std::printf("dialog result %d\n", result);
        std::fflush(stdout);
    });

    const bool unattended = parser.isSet(acceptOption) || parser.isSet(rejectOption);
    if (unattended) {
        const bool accept = parser.isSet(acceptOption);
        const int delayMs = parser.value(accept ? acceptOption : rejectOption).toInt();
        new DialogCloser(accept, delayMs, &application);
        QObject::connect(&window, &SettingsWindow::dialogFinished, &application,
                         &QCoreApplication::quit, Qt::QueuedConnection);
        QTimer::singleShot(0, &window, &SettingsWindow::editSettings);
    }
    return application.exec();
}
