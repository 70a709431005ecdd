#include "module_client.h"

#include "platform/file_status.h"
#include "platform/libraries.h"
#include "platform/paths.h"

#include <cstdlib>

namespace hostclient {

namespace {

std::string moduleFileName() {
    return std::string("gui_mp2m.") + platform::libraryExtension();
}

// A stream-info library kept until the process ends: still reachable, for leak checkers,
// and never closed.
const StreamInfoLibrary* keptStreamInfo = nullptr;

bool fileExists(const std::string& path) {
    platform::FileStatus status;
    return platform::fileStatus(path.c_str(), true, status) == 0;
}

} // namespace

std::string findModulePath(const std::string& commandLinePath, const std::string& installedDir) {
    if (!commandLinePath.empty()) {
        return commandLinePath;
    }
    const char* fromEnvironment = std::getenv("MP2M_MODULE");
    if (fromEnvironment != nullptr && *fromEnvironment != 0) {
        return fromEnvironment;
    }
    const std::string directory = platform::programDirectory();
    std::string beside = platform::joinPath(directory, moduleFileName());
    if (fileExists(beside)) {
        return beside;
    }
    return platform::joinPath(platform::joinPath(directory, installedDir), moduleFileName());
}

ModuleClient::~ModuleClient() {
    if (keptUntilExit) {
        keptStreamInfo = streamInfo.release();
        return;
    }
    streamInfo.reset();
    if (handle != nullptr) {
        platform::closeLibrary(handle);
    }
}

bool ModuleClient::open(const std::string& path, std::string& error) {
    modulePath = path;
    // Loading would wait for ever for a writer to a FIFO: only a file can be a module.
    platform::FileStatus status;
    if (platform::fileStatus(path.c_str(), true, status) == 0 &&
        status.kind != platform::FileKind::Regular) {
        error = "cannot load the module " + path + ": not a regular file";
        return false;
    }
    std::string reason;
    handle = platform::openLibraryFile(path, reason);
    if (handle == nullptr) {
        error = "cannot load the module " + path + ": " + reason;
        return false;
    }
    getApi = reinterpret_cast<MP2MConfigGetAPIExtFn>(
        platform::librarySymbol(handle, "MP2MConfigGetAPIExt", reason));
    if (getApi == nullptr) {
        error = path + " is not a configuration module: MP2MConfigGetAPIExt is missing";
        return false;
    }
    getInfo = reinterpret_cast<MP2MConfigGetInfoFn>(getApi(MP2M_API_GET_INFO));
    load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
    save = reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE));
    showDialog = reinterpret_cast<MP2MConfigShowDialogFn>(getApi(MP2M_API_SHOW_DIALOG));
    if (!ready()) {
        error = "the module " + path + " lacks one of its four services";
        return false;
    }
    return true;
}

const StreamInfoLibrary& ModuleClient::holdStreamInfo() {
    if (!streamInfo) {
        streamInfo = std::make_unique<StreamInfoLibrary>();
        // By the module's own rule, so that it is the very file the module loads.
        streamInfo->open(modulePath);
    }
    return *streamInfo;
}

} // namespace hostclient
