// Rows of the format catalogue as test parameters: named by their preset names.
#ifndef MP2M_TEST_CATALOGUE_ROWS_H
#define MP2M_TEST_CATALOGUE_ROWS_H

#include "facts/multiplex_types.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace facts {
inline void PrintTo(const MultiplexType& row, std::ostream* out) {
    *out << row.name;
}
} // namespace facts

// "MPEG-2 DVD-VR" runs as MPEG_2_DVD_VR.
inline std::string rowName(const ::testing::TestParamInfo<facts::MultiplexType>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != 0; ++c) {
        const bool alnum =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        name += alnum ? *c : '_';
    }
    return name;
}

#endif
