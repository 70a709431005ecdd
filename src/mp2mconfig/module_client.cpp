#include "module_client.h"

#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char MODULE_FILE_NAME[] = "gui_mp2m.so";
// MP2M_INSTALLED_MODULE_DIR, set by the build: the module's folder relative to the
// program's folder once installed.
constexpr char INSTALLED_MODULE_DIR[] = MP2M_INSTALLED_MODULE_DIR;

std::string executableDirectory() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    std::string text(path, static_cast<size_t>(length));
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

bool fileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

} // namespace

std::string findModulePath(const std::string& commandLinePath) {
    if (!commandLinePath.empty()) {
        return commandLinePath;
    }
    const char* fromEnvironment = std::getenv("MP2M_MODULE");
    if (fromEnvironment != nullptr && *fromEnvironment != 0) {
        return fromEnvironment;
    }
    const std::string directory = executableDirectory();
    const std::string beside = directory + "/" + MODULE_FILE_NAME;
    if (fileExists(beside)) {
        return beside;
    }
    return directory + "/" + INSTALLED_MODULE_DIR + "/" + MODULE_FILE_NAME;
}

ModuleClient::~ModuleClient() {
    if (handle != nullptr) {
        dlclose(handle);
    }
}

bool ModuleClient::open(const std::string& path, std::string& error) {
    // A name without "/" would go through the library search path instead of naming a file.
    const std::string fileName = path.find('/') == std::string::npos ? "./" + path : path;
    // dlopen would wait for ever for a writer to a FIFO: only a file can be a module.
    struct stat status {};
    if (stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = "cannot load the module " + path + ": not a regular file";
        return false;
    }
    handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* message = dlerror();
        error = "cannot load the module " + path + ": " + (message ? message : "unknown error");
        return false;
    }
    auto getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(handle, "MP2MConfigGetAPIExt"));
    if (getApi == nullptr) {
        error = path + " is not a configuration module: MP2MConfigGetAPIExt is missing";
        return false;
    }
    getInfo = reinterpret_cast<MP2MConfigGetInfoFn>(getApi(MP2M_API_GET_INFO));
    load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
    save = reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE));
    showDialog = reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG));
    if (getInfo == nullptr || load == nullptr || save == nullptr || showDialog == nullptr) {
        error = "the module " + path + " lacks one of its four services";
        return false;
    }
    return true;
}
