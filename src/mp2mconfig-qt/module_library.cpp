#include "module_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

const QString moduleFileName = QStringLiteral("gui_mp2m.so");
// Set by the build: the module's folder relative to this program's folder once installed.
const QString installedModuleDir = QStringLiteral(MP2M_INSTALLED_MODULE_DIR);

} // namespace

ModuleLibrary::~ModuleLibrary() {
    if (handle) {
        dlclose(handle);
    }
}

QString ModuleLibrary::defaultPath() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QString beside = programDir.filePath(moduleFileName);
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(programDir.filePath(installedModuleDir + '/' + moduleFileName));
}

bool ModuleLibrary::open(const QString& path) {
    // A path, never a bare name that the loader would look up in its search path.
    const QFileInfo file(path);
    const QString fileName = file.absoluteFilePath();
    // dlopen of a FIFO waits for a writer; only a regular file can be a library.
    if (file.exists() && !file.isFile()) {
        errorText = fileName + QStringLiteral(": not a regular file");
        return false;
    }
    handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        errorText = QString::fromLocal8Bit(dlerror());
        return false;
    }
    const auto getApi =
        reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(handle, "MP2MConfigGetAPIExt"));
    if (!getApi) {
        errorText = QStringLiteral("%1 is not a configuration module").arg(fileName);
        return false;
    }
    load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
    save = reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE));
    showDialog = reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG));
    if (!load || !save || !showDialog) {
        errorText = QStringLiteral("%1 lacks load, save or the dialog").arg(fileName);
        return false;
    }
    return true;
}
