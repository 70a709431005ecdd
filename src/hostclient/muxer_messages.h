// The muxer library's check of a record with the messages it reports collected, as a
// host program shows them.
#ifndef HOSTCLIENT_MUXER_MESSAGES_H
#define HOSTCLIENT_MUXER_MESSAGES_H

#include <mp2m/mp2m_companion.h>

#include <string>
#include <vector>

namespace hostclient {

enum class MessageKind { Error, Warning, Info };

struct MuxerMessage {
    MessageKind kind = MessageKind::Info;
    std::string text; // without its line end
};

// Calls check on a copy of settings (the library may write to the record it checks) and
// appends what it reports to messages; the check's result, 0 when the record passes.
int32_t checkCollectingMessages(MpegOutMP2MuxChkSettingsFn check, const MuxerSettings& settings,
                                std::vector<MuxerMessage>& messages);

} // namespace hostclient

#endif
