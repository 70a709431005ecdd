// What a settings file says that the module reads differently, or not at all: found line
// by line with the config store's own line grammar.
#ifndef MP2MCONFIG_SETTINGS_LINT_H
#define MP2MCONFIG_SETTINGS_LINT_H

#include <cstdint>
#include <string>
#include <vector>

enum class Severity { Info, Warning, Error };
const char* severityName(Severity severity);

struct Finding {
    int line = 0; // 1-based; 0 for the file as a whole
    Severity severity = Severity::Warning;
    // unknown_key, value_not_whole, value_clamped, duplicate_key, outside_section,
    // no_section, missing_key
    std::string kind;
    std::string key;
    std::string value;
    std::string suggestion; // unknown_key: the nearest known key, or empty
    std::string message;
};

// What a file gave: the findings kept, in file order and then those about the file as a
// whole, and how many more of each severity there were beyond the ones kept.
struct LintReport {
    std::vector<Finding> findings;
    size_t moreInfos = 0;
    size_t moreWarnings = 0;
    size_t moreErrors = 0;

    size_t more() const { return moreInfos + moreWarnings + moreErrors; }
};

// How many line findings a report keeps: memory follows what is shown, not the file.
constexpr size_t findingsKept = 100;

// The findings in file order, then those about the file as a whole. False, with nothing
// found, when the file cannot be read whole. The text is read as the module reads a file:
// a leading UTF-8 byte-order mark is skipped, LF, CR LF or a lone CR ends a line.
bool lintSettingsText(const std::string& text, std::vector<Finding>& findings);
bool lintSettingsText(const std::string& text, LintReport& report, size_t keep);
// The file is read in blocks, never held whole.
bool lintSettingsFile(const std::string& path, LintReport& report, size_t keep = findingsKept);

// How the module's number readers take a value text: the value stored, whether every
// character but trailing blanks went into it, and whether it was out of range.
struct NumberReading {
    int64_t value = 0;
    bool whole = false;
    bool clamped = false;
};
NumberReading readInt32Text(const char* text);
NumberReading readInt64Text(const char* text);

// Optimal string alignment distance without regard to ASCII case (a swap of two
// neighbouring letters counts one).
size_t keyDistance(const std::string& a, const std::string& b);
// The nearest of the 20 keys, or empty when none is near enough to be meant.
std::string nearestKey(const std::string& name);

#endif
