// The module's one export: hands out the services by identifier.
#include "module_services.h"

#include "platform/export.h"

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

namespace {

template <typename Function> MP2MConfigFunction asServicePointer(Function function) {
    return reinterpret_cast<MP2MConfigFunction>(function);
}

} // namespace

extern "C" MP2M_EXPORT MP2MConfigFunction MP2MConfigGetAPIExt(int32_t id) {
    switch (id) {
    case MP2M_API_GET_INFO:
        return asServicePointer(&MP2MConfigGetInfo);
    case MP2M_API_LOAD:
        return asServicePointer(&MP2MConfigLoad);
    case MP2M_API_SAVE:
        return asServicePointer(&MP2MConfigSave);
    case MP2M_API_SHOW_DIALOG:
        return asServicePointer(&MP2MConfigShowDialog);
    default:
        return nullptr;
    }
}
