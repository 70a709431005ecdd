// A test host that loads a module file by path and takes its services, as hosts do.
#ifndef MP2M_TEST_MODULE_HOST_H
#define MP2M_TEST_MODULE_HOST_H

#include <mp2m/mp2m_module.h>

#include <gtest/gtest.h>

#include "platform/libraries.h"

#include <string>

class ModuleHost {
public:
    explicit ModuleHost(const std::string& path) {
        std::string error;
        handle_ = platform::openLibraryFile(path, error);
        if (handle_ == nullptr) {
            ADD_FAILURE() << "cannot load " << path << ": " << error;
            return;
        }
        getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(
            platform::librarySymbol(handle_, "MP2MConfigGetAPIExt", error));
        if (getApi == nullptr) {
            ADD_FAILURE() << path << " does not export MP2MConfigGetAPIExt";
            return;
        }
        getInfo = reinterpret_cast<MP2MConfigGetInfoFn>(getApi(MP2M_API_GET_INFO));
        load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
        save = reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE));
        showDialog = reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG));
    }
    ~ModuleHost() {
        if (handle_ != nullptr) {
            platform::closeLibrary(handle_);
        }
    }
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;

    bool ready() const {
        return getInfo != nullptr && load != nullptr && save != nullptr && showDialog != nullptr;
    }

    MP2MConfigGetAPIExtFn getApi = nullptr;
    MP2MConfigGetInfoFn getInfo = nullptr;
    MP2MConfigLoadFn load = nullptr;
    MP2MConfigSaveFn save = nullptr;
    MP2MConfigShowDialogFn showDialog = nullptr;

private:
    void* handle_ = nullptr;
};

#endif
