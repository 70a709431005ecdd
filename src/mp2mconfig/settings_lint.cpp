#include "settings_lint.h"

#include "settings_text.h"

#include "configstore/config_binding.h"
#include "configstore/config_document.h"
#include "configstore/config_line_parser.h"
#include "platform/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <map>

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return lowerAscii(c); });
    return lower;
}

const facts::SettingsKey* knownField(const std::string& name) {
    const std::string lower = lowerAscii(name);
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        if (lowerAscii(field.key) == lower) {
            return &field;
        }
    }
    return nullptr;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Keeps the first findings and counts the rest, so that memory follows what is shown.
class Collector {
public:
    Collector(LintReport& report, size_t keep) : report(report), keep(keep) {}

    // Whether a finding of this severity would be kept (its message worth composing).
    bool keeps() const { return report.findings.size() < keep; }

    void add(int line, Severity severity, const char* kind, const std::string& key,
             const std::string& value, const std::string& message,
             const std::string& suggestion = {}) {
        if (!keeps()) {
            count(severity);
            return;
        }
        Finding finding;
        finding.line = line;
        finding.severity = severity;
        finding.kind = kind;
        finding.key = key;
        finding.value = value;
        finding.suggestion = suggestion;
        finding.message = message;
        report.findings.push_back(finding);
    }
    // Findings about the file as a whole are always kept.
    void addAlways(Severity severity, const char* kind, const std::string& key,
                   const std::string& message) {
        Finding finding;
        finding.severity = severity;
        finding.kind = kind;
        finding.key = key;
        finding.message = message;
        report.findings.push_back(finding);
    }
    void count(Severity severity) {
        report.moreInfos += severity == Severity::Info ? 1 : 0;
        report.moreWarnings += severity == Severity::Warning ? 1 : 0;
        report.moreErrors += severity == Severity::Error ? 1 : 0;
    }

private:
    LintReport& report;
    size_t keep;
};

void checkValue(Collector& out, int line, const facts::SettingsKey& field,
                const std::string& value) {
    const NumberReading reading =
        field.wide ? readInt64Text(value.c_str()) : readInt32Text(value.c_str());
    if (!reading.clamped && reading.whole) {
        return;
    }
    if (!out.keeps()) {
        out.count(Severity::Warning);
        return;
    }
    const std::string readsAs = std::to_string(reading.value);
    if (reading.clamped) {
        out.add(line, Severity::Warning, "value_clamped", field.key, value,
                field.key + std::string(" = ") + quoted(value) + " is out of range for a " +
                    (field.wide ? "64" : "32") + "-bit value and reads as " + readsAs);
    } else {
        out.add(line, Severity::Warning, "value_not_whole", field.key, value,
                field.key + std::string(" = ") + quoted(value) +
                    " is not read whole: it reads as " + readsAs);
    }
}

// Reads lines one at a time, as the module's reader splits them, and remembers only what
// later lines are judged by.
class Linter {
public:
    Linter(LintReport& report, size_t keep) : out(report, keep) {}

    void line(int number, const char* text, size_t length) {
        ConfigNode* node = parseConfigLine(text, length);
        if (node == nullptr) {
            return;
        }
        const std::string name = node->name;
        if (node->kind == CONFIG_SECTION) {
            inside = lowerAscii(name) == lowerAscii(facts::settingsSection);
            sawSection = sawSection || inside;
            sawAnySection = true;
        } else if (node->kind == CONFIG_KEY) {
            key(number, name, node->value);
        }
        cfgFreeDocument(node);
    }

    void finish() {
        if (!sawSection) {
            out.addAlways(Severity::Warning, "no_section", "",
                          std::string("no [") + facts::settingsSection +
                              "] section: no setting is read");
            return;
        }
        for (const facts::SettingsKey& field : facts::settingsKeys) {
            if (firstLine.count(lowerAscii(field.key)) == 0) {
                out.addAlways(
                    Severity::Info, "missing_key", field.key,
                    quoted(field.key) +
                        " is not given: the value of the preset of the file's type is used");
            }
        }
    }

private:
    void key(int number, const std::string& name, const std::string& value) {
        const facts::SettingsKey* field = knownField(name);
        if (!inside) {
            if (!sawAnySection && field != nullptr) {
                out.add(number, Severity::Warning, "outside_section", name, value,
                        quoted(name) +
                            " stands before any section and is not read; it belongs "
                            "in [" +
                            facts::settingsSection + "]");
            }
        } else if (field == nullptr) {
            if (!out.keeps()) {
                out.count(Severity::Warning); // no suggestion looked for
                return;
            }
            const std::string suggestion = nearestKey(name);
            out.add(number, Severity::Warning, "unknown_key", name, value,
                    "unknown key " + quoted(name) + " is ignored" +
                        (suggestion.empty() ? std::string()
                                            : "; did you mean " + quoted(suggestion) + "?"),
                    suggestion);
        } else {
            const std::string lower = lowerAscii(name);
            const auto seen = firstLine.find(lower);
            if (seen != firstLine.end()) {
                out.add(number, Severity::Warning, "duplicate_key", field->key, value,
                        quoted(name) + " is given again and ignored: line " +
                            std::to_string(seen->second) + " is the one read");
            } else {
                firstLine[lower] = number;
                checkValue(out, number, *field, value);
            }
        }
    }

    Collector out;
    bool inside = false;
    bool sawSection = false;
    bool sawAnySection = false;
    std::map<std::string, int> firstLine; // lower-case key of the 20 -> line the module reads
};

// Splits text fed in pieces into physical lines: LF, CR LF or a lone CR ends a line, as
// the module's reader splits; a CR LF counts as one line for the numbers shown.
class LineFeeder {
public:
    explicit LineFeeder(Linter& linter) : linter(linter) {}

    void feed(const char* data, size_t size) {
        size_t at = 0;
        if (first) {
            first = false;
            // The byte-order mark may arrive split only in a feed of under 3 bytes.
            if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
                at = 3;
            }
        }
        while (at < size) {
            if (afterCr && data[at] == '\n') {
                afterCr = false;
                ++at;
                continue;
            }
            afterCr = false;
            const char* from = data + at;
            const size_t left = size - at;
            const void* lf = std::memchr(from, '\n', left);
            const size_t beforeLf =
                lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) : left;
            const void* cr = std::memchr(from, '\r', beforeLf);
            const size_t stop =
                cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : beforeLf;
            if (stop == left) {
                carry.append(from, left);
                return;
            }
            emit(from, stop);
            afterCr = from[stop] == '\r';
            at += stop + 1;
        }
    }

    void finish() {
        if (!carry.empty()) {
            linter.line(number, carry.data(), carry.size());
            carry.clear();
        }
    }

private:
    void emit(const char* from, size_t length) {
        if (carry.empty()) {
            if (length > 0) {
                linter.line(number, from, length);
            }
        } else {
            carry.append(from, length);
            linter.line(number, carry.data(), carry.size());
            carry.clear();
            carry.shrink_to_fit();
        }
        ++number;
    }

    Linter& linter;
    std::string carry;
    int number = 1;
    bool first = true;
    bool afterCr = false;
};

} // namespace

const char* severityName(Severity severity) {
    switch (severity) {
    case Severity::Info:
        return "info";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        return "error";
    }
    return "info";
}

// The config store's own readers, so that check reads a value as the module does.
NumberReading readInt32Text(const char* text) {
    const ConfigNumberReading reading = cfgReadInt32(text);
    return NumberReading{reading.value, reading.whole, reading.clamped};
}

NumberReading readInt64Text(const char* text) {
    const ConfigNumberReading reading = cfgReadInt64(text);
    return NumberReading{reading.value, reading.whole, reading.clamped};
}

size_t keyDistance(const std::string& a, const std::string& b) {
    const std::string x = lowerAscii(a);
    const std::string y = lowerAscii(b);
    std::vector<std::vector<size_t>> d(x.size() + 1, std::vector<size_t>(y.size() + 1));
    for (size_t i = 0; i <= x.size(); ++i) {
        d[i][0] = i;
    }
    for (size_t j = 0; j <= y.size(); ++j) {
        d[0][j] = j;
    }
    for (size_t i = 1; i <= x.size(); ++i) {
        for (size_t j = 1; j <= y.size(); ++j) {
            const size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[x.size()][y.size()];
}

std::string nearestKey(const std::string& name) {
    const facts::SettingsKey* best = nullptr;
    size_t bestDistance = SIZE_MAX;
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        const size_t distance = keyDistance(name, field.key);
        if (distance < bestDistance) {
            best = &field;
            bestDistance = distance;
        }
    }
    // A third of the key's letters, and at least two, may be wrong for it to be meant.
    const size_t allowed = std::max<size_t>(2, std::string(best->key).size() / 3);
    return bestDistance <= allowed ? best->key : std::string();
}

bool lintSettingsText(const std::string& text, LintReport& report, size_t keep) {
    Linter linter(report, keep);
    LineFeeder lines(linter);
    lines.feed(text.data(), text.size());
    lines.finish();
    linter.finish();
    return true;
}

bool lintSettingsText(const std::string& text, std::vector<Finding>& findings) {
    LintReport report;
    lintSettingsText(text, report, SIZE_MAX);
    findings = std::move(report.findings);
    return true;
}

bool lintSettingsFile(const std::string& path, LintReport& report, size_t keep) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    if (fd < 0) {
        return false;
    }
    bool ok = status.kind == platform::FileKind::Regular &&
              status.size <= static_cast<uint64_t>(configFileMaxBytes);
    if (ok) {
        Linter linter(report, keep);
        LineFeeder lines(linter);
        std::vector<char> block(65536);
        long long got = 0;
        uint64_t offset = 0;
        while ((got = platform::readAt(fd, block.data(), block.size(), offset)) > 0) {
            lines.feed(block.data(), static_cast<size_t>(got));
            offset += static_cast<uint64_t>(got);
        }
        ok = got == 0;
        lines.finish();
        linter.finish();
    }
    platform::closeFile(fd);
    return ok;
}
