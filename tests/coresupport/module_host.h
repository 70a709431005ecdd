// A test host that loads a module file by path and takes its services, as hosts do.
#ifndef MP2M_TEST_MODULE_HOST_H
#define MP2M_TEST_MODULE_HOST_H

#include <mp2m/mp2m_module.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

class ModuleHost {
public:
    explicit ModuleHost(const std::string& path) {
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
            return;
        }
        getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(handle_, "MP2MConfigGetAPIExt"));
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
            dlclose(handle_);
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
