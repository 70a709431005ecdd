// A host for the settings check whose resolver records what it is asked and
// whose sinks record each message, formatted.
#ifndef MP2M_TEST_RECORDING_HOST_H
#define MP2M_TEST_RECORDING_HOST_H

#include "facts/muxer_messages.h"

#include <mp2m/mp2m_companion.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace facts::messages;

struct HostMessage {
    MessageKind kind;
    std::string text;

    bool operator==(const HostMessage& other) const {
        return kind == other.kind && text == other.text;
    }
};

// Readable failure output.
void PrintTo(const HostMessage& message, std::ostream* out);

namespace recordingHost {

// Forgets everything, answers every name, translates nothing.
void reset();
// From now on only these names get an answer.
void answerOnly(const std::set<std::string>& names);
// Formats go through convert first, as the module's sinks do.
void translateWith(LocalizeConvertStrFn convert);

void* resolve(const char* name);
const std::vector<std::string>& askedNames();
const std::vector<HostMessage>& messages();
// Messages of one kind, in order.
std::vector<std::string> texts(MessageKind kind);

} // namespace recordingHost

#endif
