// The module's built-in defaults (settings derived from a stream) and the muxer
// library's preset defaults come from one table; they must agree on every type that
// both know, and differ only where the module deliberately has none.
#include "core/module_services.h"
#include "facts/multiplex_types.h"
#include "platform/libraries.h"

#include <mp2m/mp2m_companion.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace core;

namespace {

// HD DVD and D10 have muxer defaults but no stream derives them: the module answers
// "Turned OFF" for both.
const int32_t intendedExceptions[] = {MPLEX_D10, MPLEX_HD_DVD};

// Decides which half of the parameterised test applies: for a type listed above the two sides must
// differ in a fixed way, for any other they must match byte for byte.
bool isIntendedException(int32_t type) {
    for (int32_t exception : intendedExceptions) {
        if (exception == type) {
            return true;
        }
    }
    return false;
}

std::vector<int32_t> everyTypeValue() {
    std::vector<int32_t> types;
    // Gives 66 values, known and unknown alike, so both sides must also agree on what they do with
    // a type they do not know.
    for (int32_t type = -1; type <= 64; ++type) {
        types.push_back(type);
    }
    return types;
}

class DefaultsAgreement : public ::testing::TestWithParam<int32_t> {
protected:
    // Opens the library once for all parameter values and keeps it in the static members. An
    // ASSERT only leaves this function, so muxerDefaults stays null after a failure and the test
    // body checks it again.
    static void SetUpTestSuite() {
        std::string error;
        library = platform::openLibraryFile(MUXER_LIBRARY_PATH, error);
        ASSERT_NE(library, nullptr) << error;
        muxerDefaults = reinterpret_cast<MpegOutMP2MuxDefaultsFn>(
            platform::librarySymbol(library, "mpegOutMP2MuxDefaults", error));
        ASSERT_NE(muxerDefaults, nullptr);
    }
    static void TearDownTestSuite() {
        if (library != nullptr) {
            // muxerDefaults points into the library and must not be called after this.
            platform::closeLibrary(library);
        }
    }
    static void* library;
    static MpegOutMP2MuxDefaultsFn muxerDefaults;
};

void* DefaultsAgreement::library = nullptr;
MpegOutMP2MuxDefaultsFn DefaultsAgreement::muxerDefaults = nullptr;

TEST_P(DefaultsAgreement, BuiltinDefaultsMatchTheMuxerLibrary) {
    ASSERT_NE(muxerDefaults, nullptr);
    const int32_t type = GetParam();
    MuxerSettings builtin;
    MuxerSettings muxer;
    // The two fills differ on purpose. If both sides skipped the same byte, equal fills would hide
    // it, while 0xA5 against 0x5A makes memcmp fail.
    std::memset(&builtin, 0xA5, sizeof builtin);
    std::memset(&muxer, 0x5A, sizeof muxer);
    applyBuiltinDefaults(&builtin, type);
    muxerDefaults(&muxer, type);

    if (isIntendedException(type)) {
        EXPECT_EQ(builtin.mplex_type, MPLEX_OFF);
        // Shows that the muxer really has defaults for this type; if it stopped having them, the
        // type would no longer belong in the exceptions.
        EXPECT_EQ(muxer.mplex_type, type);
        return;
    }
    EXPECT_EQ(std::memcmp(&builtin, &muxer, sizeof builtin), 0)
        << "type " << type << ": built-in mplex_type " << builtin.mplex_type << ", muxer "
        << muxer.mplex_type;
}

INSTANTIATE_TEST_SUITE_P(EveryType, DefaultsAgreement, ::testing::ValuesIn(everyTypeValue()),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             const int32_t type = info.param;
                             const char* name = facts::multiplexTypeName(type);
                             // gtest allows only letters, digits and underscores in these names,
                             // so -1 becomes minus_1. The number comes first and keeps the labels
                             // unique even if two types had the same name.
                             std::string label =
                                 type < 0 ? "minus_" + std::to_string(-type) : std::to_string(type);
                             if (name != nullptr) {
                                 label += "_";
                                 for (const char* c = name; *c != 0; ++c) {
                                     // The cast matters because isalnum is undefined for a
                                     // negative char.
                                     label +=
                                         std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                                 }
                             }
                             return label;
                         });

} // namespace
