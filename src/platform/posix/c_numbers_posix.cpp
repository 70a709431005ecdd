/*
 * Converts doubles to and from text with a "." as the decimal point, whatever the host's locale.
 * Both functions hold a scope object that swaps only the calling thread's locale and puts the old
 * one back on return.
 */
#include "c_numbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {

namespace {

// Switches the calling thread to the "C" locale for one conversion.
class CLocaleScope {
public:
    CLocaleScope() {
        // Made once and kept for the whole process; if it fails, the thread's locale stays as it
        // is.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (cLocale != static_cast<locale_t>(0)) {
            previous = uselocale(cLocale);
        }
    }
    ~CLocaleScope() {
        if (previous != static_cast<locale_t>(0)) {
            uselocale(previous);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous = static_cast<locale_t>(0);
};

} // namespace

double parseDoubleC(const char* text) {
    CLocaleScope scope;
    return std::strtod(text, nullptr);
}

int formatDoubleC(char* buffer, size_t size, const char* format, double value) {
    CLocaleScope scope;
    return std::snprintf(buffer, size, format, value);
}

} // namespace platform
