// The configuration module, loaded by path and reached through its one export, the
// way any third-party host reaches it.
#ifndef MP2MCONFIG_QT_MODULE_LIBRARY_H
#define MP2MCONFIG_QT_MODULE_LIBRARY_H

#include <mp2m/mp2m_module.h>

#include <QString>

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The module beside this program, else where it is installed.
    static QString defaultPath();
    // On failure errorText says why.
    bool open(const QString& path);

    QString errorText;
    MP2MConfigLoadFn load = nullptr;
    MP2MConfigSaveFn save = nullptr;
    MP2MConfigShowDialogFn showDialog = nullptr;

private:
    void* handle = nullptr;
};

#endif
