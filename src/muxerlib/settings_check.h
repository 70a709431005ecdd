// Judges a settings record by the rules of its multiplex type.
#ifndef MP2M_SETTINGS_CHECK_H
#define MP2M_SETTINGS_CHECK_H

#include "check_report.h"

#include <mp2m/mp2m_module.h>

namespace muxerlib {

// Prints every finding to report; the record passes when report counts no error.
void checkSettings(const MuxerSettings& settings, CheckReport& report);

} // namespace muxerlib

#endif
