// Number texts of the config format, independent of the process locale.
#ifndef MP2M_CONFIG_NUMBER_TEXT_H
#define MP2M_CONFIG_NUMBER_TEXT_H

#include <string>

// The C library's decimal conversion as in the "C" locale; 0.0 when there is no number.
double parseDecimalDouble(const char* text);
// printf-style formatting of one double as in the "C" locale ("%.10f", "%.f").
std::string formatDouble(const char* format, double value);

#endif
