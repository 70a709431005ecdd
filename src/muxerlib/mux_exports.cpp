// The muxer library's two exports.
#include "check_report.h"
#include "host_services.h"
#include "muxer_defaults.h"
#include "settings_check.h"

#include "platform/export.h"

#include <mp2m/mp2m_companion.h>

// The exports are the C boundary; what they call is the library's own.
using namespace muxerlib;

extern "C" {

// Non-zero for a null record (left alone) and for a type without defaults of its own.
MP2M_EXPORT int32_t mpegOutMP2MuxDefaults(MuxerSettings* settings, int32_t type) {
    if (!settings) {
        return 1;
    }
    return fillDefaults(*settings, type);
}

// Non-zero exactly when the check found an error; a null record is refused
// without a message. The two trailing arguments are reserved and not read.
MP2M_EXPORT int32_t mpegOutMP2MuxChkSettings(Mp2mNameResolver resolve, MuxerSettings* settings,
                                             intptr_t, intptr_t) {
    if (!settings) {
        return 1;
    }
    const HostServices services = resolveHostServices(resolve);
    CheckReport report(services);
    checkSettings(*settings, report);
    return report.errorCount() > 0 ? 1 : 0;
}
}
