// The configuration module as a host sees it: a library loaded by path and the
// services that its one export hands out.
#ifndef MP2MCONFIG_MODULE_CLIENT_H
#define MP2MCONFIG_MODULE_CLIENT_H

#include <mp2m/mp2m_module.h>

#include <string>

struct ModuleClient {
    void* handle = nullptr;
    MP2MConfigGetInfoFn getInfo = nullptr;
    MP2MConfigLoadFn load = nullptr;
    MP2MConfigSaveFn save = nullptr;
    MP2MConfigShowDialogFn showDialog = nullptr;

    ModuleClient() = default;
    ModuleClient(const ModuleClient&) = delete;
    ModuleClient& operator=(const ModuleClient&) = delete;
    ~ModuleClient();

    // False with a message in error when the library or one of its services is missing.
    bool open(const std::string& path, std::string& error);
};

// --module, else MP2M_MODULE, else beside the executable, else the installed layout.
std::string findModulePath(const std::string& commandLinePath);

#endif
