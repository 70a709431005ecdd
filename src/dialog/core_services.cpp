#include "core_services.h"

namespace {

// Replaced at every dialog call, like the rest of the dialog's module-wide state.
Mp2mCoreServices lentServices = {nullptr, nullptr, nullptr};

} // namespace

void setCoreServices(const Mp2mCoreServices* services) {
    lentServices = services != nullptr ? *services : Mp2mCoreServices{nullptr, nullptr, nullptr};
}

int32_t coreLoad(MuxerSettings* settings, const char* path) {
    return lentServices.load != nullptr ? lentServices.load(settings, path) : 1;
}

int32_t coreSave(const MuxerSettings* settings, const char* path) {
    return lentServices.save != nullptr ? lentServices.save(settings, path) : 1;
}

int32_t coreLastStatus() {
    return lentServices.lastStatus != nullptr ? lentServices.lastStatus() : 0;
}
