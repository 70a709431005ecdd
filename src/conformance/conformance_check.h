// Whether a multiplexed stream is what a multiplex type asks for: the packaging, the
// video's coding, picture size and rate, the audio's coding and sampling rate and the
// rates the disc formats allow. Each finding says what was found, where, and which rule
// it breaks.
#ifndef CONFORMANCE_CONFORMANCE_CHECK_H
#define CONFORMANCE_CONFORMANCE_CHECK_H

#include "stream_facts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace conformance {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    std::string what;  // what was found
    std::string where; // the stream and byte it was read at
    std::string rule;  // what the type asks for
};

struct Report {
    StreamFacts facts;
    std::vector<Finding> findings;
    bool checked = false; // the type has rules here
    bool passed() const;  // no error
};

// The rules of a type; false for a type that has none here (the report says so).
bool hasRules(int32_t type);

Report checkFacts(const StreamFacts& facts, int32_t type);
Report checkStreamFile(const std::string& path, int32_t type);

// "error: WHAT at WHERE (RULE)" as a line for people.
std::string findingText(const Finding& finding);

} // namespace conformance

#endif
