// A small JSON writer (RFC 8259) for the host program's --json output: one document,
// written as it is built, objects and arrays closed in order.
#ifndef MP2MCONFIG_JSON_WRITER_H
#define MP2MCONFIG_JSON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The name of the next member; only inside an object.
    JsonWriter& key(const char* name);
    JsonWriter& key(const std::string& name);
    JsonWriter& string(const char* text);
    JsonWriter& string(const std::string& text);
    JsonWriter& number(int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // The value, or null when there is none.
    JsonWriter& stringOrNull(const char* text);
    JsonWriter& stringOrNullIfEmpty(const std::string& text);
    JsonWriter& numberOrNull(bool present, int64_t value);

    // The document so far, with a line break once it is complete: a finished document is
    // one line, for one write.
    std::string text() const;

    // text as a JSON string: quotes, backslashes and control characters escaped, bytes that
    // are not UTF-8 replaced by U+FFFD, so any byte string gives valid JSON.
    static std::string quote(const std::string& text);

private:
    void beforeValue();
    JsonWriter& key(const char* name, size_t size);
    JsonWriter& string(const char* text, size_t size);
    static void appendQuoted(std::string& out, const char* text, size_t size);

    std::string out;
    // One entry per open object or array: whether a member or element was written.
    std::vector<bool> hasItems;
    bool afterKey = false;
};

#endif
