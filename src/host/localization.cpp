#include "localization.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTranslator>

namespace host {

QTranslator* moduleTranslator = nullptr;
QLibrary* localizeLibrary = nullptr;
LocalizeConvertStrFn localizeConvertStr = nullptr;
LocalizeSetLanguageFn localizeSetLanguage = nullptr;

namespace {

constexpr uint32_t german = 7;
constexpr uint32_t japanese = 17;

// Destroys the translator when the module is unloaded.
struct TranslatorOwner {
    ~TranslatorOwner() {
        delete moduleTranslator;
        moduleTranslator = nullptr;
    }
} translatorOwner;

// The code in the translation file name; Japanese is "jp" by the files' convention.
const char* translationCode(uint32_t primaryLanguage) {
    switch (primaryLanguage) {
    case german:
        return "de";
    case japanese:
        return "jp";
    default:
        return nullptr;
    }
}

// The folder of the library this code is linked into.
QString moduleDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&installLocalization), &info) == 0 || !info.dli_fname) {
        return {};
    }
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

void installLocalization() {
    if (!moduleTranslator) {
        moduleTranslator = new QTranslator;
    }

    const uint32_t primaryLanguage = userDefaultLangId() & 0xFF;
    const char* code = translationCode(primaryLanguage);
    if (!code) {
        return;
    }

    const QString baseName = QStringLiteral("gui_mp2m_") + QLatin1String(code);
    QStringList directories = QCoreApplication::libraryPaths();
    // Installed, the translations live with the module's libraries rather than beside each
    // host program: the module's own folder comes after the application's library paths.
    const QString own = moduleDirectory();
    if (!own.isEmpty() && !directories.contains(own)) {
        directories.append(own);
    }
    for (const QString& directory : directories) {
        if (!moduleTranslator->load(baseName, directory)) {
            continue;
        }
        QCoreApplication::installTranslator(moduleTranslator);
        // Only the directory of the translation file is trusted for the library.
        localizeLibrary =
            new QLibrary(directory + QStringLiteral("/" MP2M_LOCALIZE_BASENAME ".so"));
        break;
    }
    if (!localizeLibrary) {
        return;
    }

    localizeConvertStr = reinterpret_cast<LocalizeConvertStrFn>(
        localizeLibrary->resolve(MP2M_LOCALIZE_CONVERT_ENTRY));
    localizeSetLanguage = reinterpret_cast<LocalizeSetLanguageFn>(
        localizeLibrary->resolve(MP2M_LOCALIZE_SET_LANGUAGE_ENTRY));
    if (localizeSetLanguage) {
        localizeSetLanguage(primaryLanguage);
    }
}

void releaseLocalizationLibrary() {
    delete localizeLibrary;
    localizeLibrary = nullptr;
}

} // namespace host
