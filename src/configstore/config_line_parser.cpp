#include "config_line_parser.h"

#include "config_text.h"

#include <cstdint>
#include <cstring>

// A line is "lossless" when the writer, given only the parsed fields, puts out the same
// text up to layout: the blanks and tabs around the key, the blanks around the value and
// before the "#", and the blanks after a section's "]". Any other difference (a dropped
// word or "#", an added "=" or "]", a cut part, a zero byte, a ";" comment of other INI
// dialects) makes the line verbatim: it is written back byte for byte until its key is
// updated. Lossless lines also read back from the aligned layout as the same node.

namespace {

struct Span {
    size_t begin;
    size_t end;
    size_t size() const { return end - begin; }
};

bool isWordBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isLayoutBlank(char c) {
    return c == ' ' || c == '\t';
}

bool onlyLayoutBlanks(const char* line, Span span) {
    for (size_t i = span.begin; i < span.end; ++i) {
        if (!isLayoutBlank(line[i])) {
            return false;
        }
    }
    return true;
}

// stops holds one or two characters, none of them a zero byte.
size_t findFirst(const char* line, size_t from, size_t length, const char* stops) {
    const char first = stops[0];
    const char second = stops[1] != '\0' ? stops[1] : first;
    for (size_t i = from; i < length; ++i) {
        if (line[i] == first || line[i] == second) {
            return i;
        }
    }
    return length;
}

constexpr Span noText{0, 0};

// Where a line's texts are, before any is copied.
struct ParsedLine {
    int32_t kind;
    Span name;
    Span value;
    Span comment;
    bool lossless;
};

// False when the line is no section header (no name between "[" and "]").
bool parseSection(const char* line, size_t length, ParsedLine& parsed) {
    const size_t close = findFirst(line, 1, length, "]");
    const Span name{1, close};
    if (name.size() == 0) {
        return false;
    }
    parsed = {CONFIG_SECTION, name, noText, noText, false};
    bool lossless =
        close < length && name.size() <= configPartLimit && length - close - 1 <= configPartLimit;
    if (close < length) {
        const size_t hash = findFirst(line, close + 1, length, "#");
        const Span comment{hash + 1, length};
        if (hash < length) {
            parsed.comment = comment;
            // An empty comment is not written back, so its "#" would go.
            lossless = lossless && comment.size() > 0;
        }
        lossless = lossless && onlyLayoutBlanks(line, Span{close + 1, hash});
    }
    parsed.lossless = lossless;
    return true;
}

ParsedLine parseKey(const char* line, size_t length) {
    const Span keyPart{0, findFirst(line, 0, length, "#=")};
    size_t wordBegin = keyPart.begin;
    while (wordBegin < keyPart.end && isWordBreak(line[wordBegin])) {
        ++wordBegin;
    }
    size_t wordEnd = wordBegin;
    while (wordEnd < keyPart.end && !isWordBreak(line[wordEnd])) {
        ++wordEnd;
    }
    const Span key{wordBegin, wordEnd};
    ParsedLine parsed{CONFIG_KEY, key, noText, noText, false};

    // A key that is empty or would read back as a section or another dialect's comment
    // keeps its line as it stands.
    bool lossless = key.size() > 0 && line[key.begin] != '[' && line[key.begin] != ';' &&
                    keyPart.size() <= configPartLimit &&
                    onlyLayoutBlanks(line, Span{keyPart.begin, key.begin}) &&
                    onlyLayoutBlanks(line, Span{key.end, keyPart.end});
    const bool hasEquals = keyPart.end < length && line[keyPart.end] == '=';
    if (!hasEquals) {
        // Without "=" the writer would add one, and a "#" with its comment is lost.
        return parsed;
    }
    const Span valuePart{keyPart.end + 1, findFirst(line, keyPart.end + 1, length, "#")};
    Span value = valuePart;
    while (value.begin < value.end && line[value.begin] == ' ') {
        ++value.begin;
    }
    while (value.end > value.begin && line[value.end - 1] == ' ') {
        --value.end;
    }
    parsed.value = value;
    lossless = lossless && valuePart.size() <= configPartLimit;
    if (valuePart.end < length) {
        const Span comment{valuePart.end + 1, length};
        if (valuePart.size() > 0) {
            parsed.comment = comment;
        }
        lossless = lossless && valuePart.size() > 0 && comment.size() > 0 &&
                   comment.size() <= configPartLimit;
    }
    parsed.lossless = lossless;
    return parsed;
}

ParsedLine classify(const char* line, size_t length) {
    ParsedLine parsed{};
    if (line[0] == '[' && parseSection(line, length, parsed)) {
        return parsed;
    }
    if (line[0] != '#' && line[0] != '=') {
        return parseKey(line, length);
    }
    return {CONFIG_COMMENT, Span{0, length}, noText, noText, length <= configPartLimit};
}

// A text that runs to the end of a line kept verbatim is read from the verbatim copy,
// which ends in a zero byte; any other is a copy of its own, cut to what a node holds.
const char* textOf(ConfigDocumentStore& store, const char* line, size_t length, Span span,
                   const char* verbatim) {
    if (span.size() == 0) {
        return "";
    }
    if (verbatim != nullptr && span.end == length && span.size() <= configFieldChars) {
        return verbatim + span.begin;
    }
    return storeText(store, line + span.begin, span.size());
}

} // namespace

ConfigNode* parseConfigLineInFull(ConfigDocumentStore& store, const char* line, size_t length,
                                  bool first) {
    const ParsedLine parsed = classify(line, length);
    const bool lossless =
        parsed.lossless && length <= configLineLimit && std::memchr(line, '\0', length) == nullptr;
    ConfigNode* made = nullptr;
    const char* verbatim = nullptr;
    if (lossless) {
        made = first ? &store.first : newNodeIn(store, parsed.kind);
        if (made != nullptr) {
            made->kind = static_cast<int8_t>(parsed.kind);
        }
    } else if (length <= UINT32_MAX - 1) {
        made = newVerbatimNode(store, parsed.kind, line, length, first, verbatim);
    }
    if (made == nullptr) {
        return nullptr;
    }
    ConfigNode& node = *made;
    const char* name = textOf(store, line, length, parsed.name, verbatim);
    const char* value = textOf(store, line, length, parsed.value, verbatim);
    const char* comment = textOf(store, line, length, parsed.comment, verbatim);
    // Texts are never null, not even those of a node that found no room.
    node.name = name != nullptr ? name : "";
    node.value = value != nullptr ? value : "";
    node.comment = comment != nullptr ? comment : "";
    return name != nullptr && value != nullptr && comment != nullptr ? made : nullptr;
}

ConfigNode* parseConfigLine(const char* line, size_t length) {
    if (line == nullptr || length == 0) {
        return nullptr;
    }
    ConfigDocumentStore* store = newDocumentStore(CONFIG_COMMENT);
    if (store == nullptr) {
        return nullptr;
    }
    if (parseConfigLine(*store, line, length, true) == nullptr) {
        cfgFreeDocument(&store->first);
        return nullptr;
    }
    return &store->first;
}
