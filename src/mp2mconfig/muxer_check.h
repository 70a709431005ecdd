// The muxer library's check of a record, with its messages collected as the dialog's
// info window would show them.
#ifndef MP2MCONFIG_MUXER_CHECK_H
#define MP2MCONFIG_MUXER_CHECK_H

#include "settings_lint.h"

#include <mp2m/mp2m_module.h>

#include <string>
#include <vector>

struct MuxerMessage {
    Severity severity = Severity::Info;
    std::string text;
};

struct MuxerCheck {
    std::string library; // the muxer library used, empty when none was found
    int32_t result = 0;  // 0 when the record is acceptable
    std::vector<MuxerMessage> messages;
};

// Uses MP2M_MUXER_BASENAME (else its alternative) beside the module, as the module does.
MuxerCheck runMuxerCheck(const std::string& modulePath, const MuxerSettings& settings);

#endif
