// Runs the dialog call's localization set-up and release a number of times inside a
// Qt application and reports what each round found.
#include "host/localization.h"
#include "loaded_objects.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

using namespace host;

namespace {

// Takes the number of rounds from the command line and in each one installs the localization,
// prints its state and releases the library. The state lives in globals of host/localization.h,
// and printRound dereferences moduleTranslator unchecked, so it must follow installLocalization.
void printRound() {
    const QString translation = moduleTranslator->filePath();
    std::printf("translation: %s\n", translation.isEmpty() ? "none" : qUtf8Printable(translation));
    std::printf("text: %s\n", qUtf8Printable(QCoreApplication::translate("Probe", "greeting")));
    std::printf("library: %s\n",
                localizeLibrary ? qUtf8Printable(localizeLibrary->fileName()) : "none");
    std::printf("entries: %s %s\n", localizeConvertStr ? "convert" : "-",
                localizeSetLanguage ? "language" : "-");
    for (const std::string& path : loadedObjects("gui_mp2m_localize")) {
        std::printf("mapped: %s\n", path.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before the first round, because Qt's library paths and translators hang on the
    // application.
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    for (int round = 0; round < rounds; ++round) {
        installLocalization();
        printRound();
        releaseLocalizationLibrary();
        // Reads the global after the release: a null pointer there counts as released.
        std::printf("released: %s\n", localizeLibrary ? "no" : "yes");
    }
    return 0;
}
