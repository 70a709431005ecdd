// Number texts as in the "C" locale, whatever locale the host has set.
#ifndef MP2M_PLATFORM_C_NUMBERS_H
#define MP2M_PLATFORM_C_NUMBERS_H

#include <cstddef>

namespace platform {

// strtod in the "C" locale; 0.0 when there is no number.
double parseDoubleC(const char* text);
// snprintf of one double in the "C" locale; its return value.
int formatDoubleC(char* buffer, size_t size, const char* format, double value);

} // namespace platform

#endif
