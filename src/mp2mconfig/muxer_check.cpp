#include "muxer_check.h"

#include "hostclient/companion_library.h"
#include "hostclient/muxer_messages.h"

#include <mp2m/mp2m_companion.h>

#include <utility>

MuxerCheck runMuxerCheck(const std::string& modulePath, const MuxerSettings& settings) {
    MuxerCheck check;
    hostclient::CompanionLibrary muxer;
    if (!muxer.open(modulePath, {MP2M_MUXER_BASENAME, MP2M_MUXER_ALTERNATIVE_BASENAME})) {
        return check;
    }
    auto checkSettings =
        reinterpret_cast<MpegOutMP2MuxChkSettingsFn>(muxer.resolve(MP2M_MUXER_CHECK_ENTRY));
    if (checkSettings == nullptr) {
        return check;
    }
    check.library = muxer.path();
    std::vector<hostclient::MuxerMessage> messages;
    check.result = hostclient::checkCollectingMessages(checkSettings, settings, messages);
    for (hostclient::MuxerMessage& message : messages) {
        const Severity severity = message.kind == hostclient::MessageKind::Error ? Severity::Error
                                  : message.kind == hostclient::MessageKind::Warning
                                      ? Severity::Warning
                                      : Severity::Info;
        check.messages.push_back({severity, std::move(message.text)});
    }
    return check;
}
