// German and Japanese formats of every muxer library message.
#ifndef MP2M_MESSAGE_TRANSLATIONS_H
#define MP2M_MESSAGE_TRANSLATIONS_H

#include "facts/muxer_messages.h"

namespace localize {

using namespace facts::messages;

struct MessageTranslation {
    MuxMessage id;
    const char* german;   // UTF-8
    const char* japanese; // UTF-8
};

// One entry per message, in enum order.
extern const MessageTranslation messageTranslations[messageCount];

} // namespace localize

#endif
