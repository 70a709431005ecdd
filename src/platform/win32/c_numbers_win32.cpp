// The C runtime's locale is per process unless a thread asks for its own: the conversion
// switches this thread alone to "C" and back. mingw-w64's C99 conversions read and print
// the same digits as glibc (hexadecimal, infinities, exact decimal expansions).
#include "c_numbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace platform {

namespace {

class CLocaleScope {
public:
    CLocaleScope() : previousMode(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE)) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        if (current != nullptr) {
            previous = current;
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CLocaleScope() {
        if (!previous.empty()) {
            std::setlocale(LC_ALL, previous.c_str());
        }
        _configthreadlocale(previousMode);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    int previousMode;
    std::string previous;
};

} // namespace

double parseDoubleC(const char* text) {
    CLocaleScope scope;
    return __mingw_strtod(text, nullptr);
}

int formatDoubleC(char* buffer, size_t size, const char* format, double value) {
    CLocaleScope scope;
    return __mingw_snprintf(buffer, size, format, value);
}

} // namespace platform
