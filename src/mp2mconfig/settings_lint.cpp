#include "settings_lint.h"

#include "settings_text.h"

#include "configstore/config_binding.h"
#include "configstore/config_document.h"
#include "configstore/config_line_parser.h"
#include "platform/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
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

void add(std::vector<Finding>& findings, int line, Severity severity, const char* kind,
         const std::string& key, const std::string& value, const std::string& message,
         const std::string& suggestion = {}) {
    Finding finding;
    finding.line = line;
    finding.severity = severity;
    finding.kind = kind;
    finding.key = key;
    finding.value = value;
    finding.suggestion = suggestion;
    finding.message = message;
    findings.push_back(finding);
}

void checkValue(std::vector<Finding>& findings, int line, const facts::SettingsKey& field,
                const std::string& value) {
    const NumberReading reading =
        field.wide ? readInt64Text(value.c_str()) : readInt32Text(value.c_str());
    const std::string readsAs = std::to_string(reading.value);
    if (reading.clamped) {
        add(findings, line, Severity::Warning, "value_clamped", field.key, value,
            field.key + std::string(" = ") + quoted(value) + " is out of range for a " +
                (field.wide ? "64" : "32") + "-bit value and reads as " + readsAs);
    } else if (!reading.whole) {
        add(findings, line, Severity::Warning, "value_not_whole", field.key, value,
            field.key + std::string(" = ") + quoted(value) + " is not read whole: it reads as " +
                readsAs);
    }
}

// One physical line at a time: LF, CR LF or a lone CR ends a line, as the reader splits.
template <typename Visit> void forEachLine(const std::string& text, Visit visit) {
    int number = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t stop = text.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            visit(number, text.data() + start, text.size() - start);
            return;
        }
        visit(number, text.data() + start, stop - start);
        if (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') {
            ++stop;
        }
        start = stop + 1;
        ++number;
    }
}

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

bool lintSettingsText(const std::string& text, std::vector<Finding>& findings) {
    bool inside = false;
    bool sawSection = false;
    bool sawAnySection = false;
    std::map<std::string, int> firstLine; // lower-case key -> line the module reads
    forEachLine(text, [&](int number, const char* line, size_t length) {
        ConfigNode* node = parseConfigLine(line, length);
        if (node == nullptr) {
            return;
        }
        const std::string name = node->name;
        if (node->kind == CONFIG_SECTION) {
            inside = lowerAscii(name) == lowerAscii(facts::settingsSection);
            sawSection = sawSection || inside;
            sawAnySection = true;
        } else if (node->kind == CONFIG_KEY) {
            const facts::SettingsKey* field = knownField(name);
            const std::string value = node->value;
            if (!inside) {
                if (!sawAnySection && field != nullptr) {
                    add(findings, number, Severity::Warning, "outside_section", name, value,
                        quoted(name) +
                            " stands before any section and is not read; it belongs "
                            "in [" +
                            facts::settingsSection + "]");
                }
            } else if (field == nullptr) {
                const std::string suggestion = nearestKey(name);
                add(findings, number, Severity::Warning, "unknown_key", name, value,
                    "unknown key " + quoted(name) + " is ignored" +
                        (suggestion.empty() ? std::string()
                                            : "; did you mean " + quoted(suggestion) + "?"),
                    suggestion);
            } else {
                const std::string lower = lowerAscii(name);
                const auto seen = firstLine.find(lower);
                if (seen != firstLine.end()) {
                    add(findings, number, Severity::Warning, "duplicate_key", field->key, value,
                        quoted(name) + " is given again and ignored: line " +
                            std::to_string(seen->second) + " is the one read");
                } else {
                    firstLine[lower] = number;
                    checkValue(findings, number, *field, value);
                }
            }
        }
        cfgFreeDocument(node);
    });
    if (!sawSection) {
        add(findings, 0, Severity::Warning, "no_section", "", "",
            std::string("no [") + facts::settingsSection + "] section: no setting is read");
        return true;
    }
    for (const facts::SettingsKey& field : facts::settingsKeys) {
        if (firstLine.count(lowerAscii(field.key)) == 0) {
            add(findings, 0, Severity::Info, "missing_key", field.key, "",
                quoted(field.key) + " is not given: the record keeps its value");
        }
    }
    return true;
}

bool lintSettingsFile(const std::string& path, std::vector<Finding>& findings) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    if (fd < 0) {
        return false;
    }
    std::string text;
    bool ok = status.kind == platform::FileKind::Regular &&
              status.size <= static_cast<uint64_t>(configFileMaxBytes);
    if (ok) {
        char block[65536];
        long long got = 0;
        while ((got = platform::readAt(fd, block, sizeof block, text.size())) > 0) {
            text.append(block, static_cast<size_t>(got));
        }
        ok = got == 0;
    }
    platform::closeFile(fd);
    return ok && lintSettingsText(text, findings);
}
