#include "config_line_parser.h"

#include "config_text.h"

#include <cstdlib>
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

struct ParsedLine {
    ConfigNode* node;
    bool lossless;
};

ParsedLine parseSection(const char* line, size_t length) {
    const size_t close = findFirst(line, 1, length, "]");
    const Span name{1, close};
    if (name.size() == 0) {
        return {nullptr, false};
    }
    ConfigNode* node = cfgNewSection(nullptr, nullptr);
    if (node == nullptr) {
        return {nullptr, false};
    }
    copyToField(node->name, line + name.begin, name.size());
    bool lossless = close < length && name.size() <= CONFIG_PART_LIMIT &&
                    length - close - 1 <= CONFIG_PART_LIMIT;
    if (close < length) {
        const size_t hash = findFirst(line, close + 1, length, "#");
        const Span comment{hash + 1, length};
        if (hash < length) {
            copyToField(node->comment, line + comment.begin, comment.size());
            // An empty comment is not written back, so its "#" would go.
            lossless = lossless && comment.size() > 0;
        }
        lossless = lossless && onlyLayoutBlanks(line, Span{close + 1, hash});
    }
    return {node, lossless};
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
    ConfigNode* node = cfgNewKey(nullptr, nullptr, nullptr);
    if (node == nullptr) {
        return {nullptr, false};
    }
    const Span key{wordBegin, wordEnd};
    copyToField(node->name, line + key.begin, key.size());

    // A key that is empty or would read back as a section or another dialect's comment
    // keeps its line as it stands.
    bool lossless = key.size() > 0 && line[key.begin] != '[' && line[key.begin] != ';' &&
                    keyPart.size() <= CONFIG_PART_LIMIT &&
                    onlyLayoutBlanks(line, Span{keyPart.begin, key.begin}) &&
                    onlyLayoutBlanks(line, Span{key.end, keyPart.end});
    const bool hasEquals = keyPart.end < length && line[keyPart.end] == '=';
    if (!hasEquals) {
        // Without "=" the writer would add one, and a "#" with its comment is lost.
        return {node, false};
    }
    const Span valuePart{keyPart.end + 1, findFirst(line, keyPart.end + 1, length, "#")};
    Span value = valuePart;
    while (value.begin < value.end && line[value.begin] == ' ') {
        ++value.begin;
    }
    while (value.end > value.begin && line[value.end - 1] == ' ') {
        --value.end;
    }
    copyToField(node->value, line + value.begin, value.size());
    lossless = lossless && valuePart.size() <= CONFIG_PART_LIMIT;
    if (valuePart.end < length) {
        const Span comment{valuePart.end + 1, length};
        if (valuePart.size() > 0) {
            copyToField(node->comment, line + comment.begin, comment.size());
        }
        lossless = lossless && valuePart.size() > 0 && comment.size() > 0 &&
                   comment.size() <= CONFIG_PART_LIMIT;
    }
    return {node, lossless};
}

ParsedLine parseComment(const char* line, size_t length) {
    ConfigNode* node = cfgNewComment(nullptr);
    if (node == nullptr) {
        return {nullptr, false};
    }
    copyToField(node->name, line, length);
    return {node, length <= CONFIG_PART_LIMIT};
}

ParsedLine classify(const char* line, size_t length) {
    if (line[0] == '[') {
        ParsedLine section = parseSection(line, length);
        if (section.node != nullptr) {
            return section;
        }
    }
    if (line[0] != '#' && line[0] != '=') {
        return parseKey(line, length);
    }
    return parseComment(line, length);
}

bool keepVerbatim(ConfigNode* node, const char* line, size_t length) {
    node->verbatim = static_cast<char*>(std::malloc(length));
    if (node->verbatim == nullptr) {
        return false;
    }
    std::memcpy(node->verbatim, line, length);
    node->verbatimLength = length;
    return true;
}

} // namespace

ConfigNode* parseConfigLine(const char* line, size_t length) {
    if (length == 0) {
        return nullptr;
    }
    ParsedLine parsed = classify(line, length);
    if (parsed.node == nullptr) {
        return nullptr;
    }
    const bool lossless = parsed.lossless && length <= CONFIG_LINE_LIMIT &&
                          std::memchr(line, '\0', length) == nullptr;
    if (!lossless && !keepVerbatim(parsed.node, line, length)) {
        cfgFreeDocument(parsed.node);
        return nullptr;
    }
    return parsed.node;
}
