// The configuration module as a host sees it: a library loaded by path and the four
// services that its one export hands out.
#ifndef HOSTCLIENT_MODULE_CLIENT_H
#define HOSTCLIENT_MODULE_CLIENT_H

#include "companion_library.h"

#include <mp2m/mp2m_module.h>

#include <memory>
#include <string>

namespace hostclient {

class ModuleClient {
public:
    ModuleClient() = default;
    ModuleClient(const ModuleClient&) = delete;
    ModuleClient& operator=(const ModuleClient&) = delete;
    ~ModuleClient();

    // False with a message in error when the library or one of its services is missing.
    bool open(const std::string& path, std::string& error);
    bool ready() const {
        return getInfo != nullptr && load != nullptr && save != nullptr && showDialog != nullptr;
    }
    // The file that was loaded.
    const std::string& path() const { return modulePath; }

    // The stream-info library the module loads beside itself for each MPEG file, loaded
    // here once and kept until this client closes. A call over many files holds it so
    // that the module's own load and unload of it per file only count references instead
    // of mapping, relocating and initialising the library anew each time. Ask ready()
    // of the result; its path() is empty when there is none.
    const StreamInfoLibrary& holdStreamInfo();

    // Leaves the module, and the stream-info library held for it, loaded when this client
    // goes: the system's loader finalises them once as the process ends. For a program that
    // ends right after its calls, which is spared unmapping each library on its own.
    void keepLoadedUntilExit() { keptUntilExit = true; }

    MP2MConfigGetAPIExtFn getApi = nullptr;
    MP2MConfigGetInfoFn getInfo = nullptr;
    MP2MConfigLoadFn load = nullptr;
    MP2MConfigSaveFn save = nullptr;
    MP2MConfigShowDialogFn showDialog = nullptr;

private:
    void* handle = nullptr;
    std::string modulePath;
    std::unique_ptr<StreamInfoLibrary> streamInfo;
    bool keptUntilExit = false;
};

// commandLinePath when given, else $MP2M_MODULE, else gui_mp2m beside the running
// program, else in installedDir (relative to the program's folder).
std::string findModulePath(const std::string& commandLinePath, const std::string& installedDir);

} // namespace hostclient

#endif
