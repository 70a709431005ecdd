// Fields in memory bound to key texts, by type name, as single values and arrays.
#include "scratch_dir.h"

#include "configstore/config_binding.h"
#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A "0x" counts as hexadecimal only at the very start. With a blank or sign before it, as in "
// 0x10" and "-0x10", the text is read as decimal, which stops at the x and gives 0. Values out of
// range clamp rather than wrap: 0x80000000 is 2147483648 and becomes INT32_MAX, not INT32_MIN.
TEST(TypedValues, Int32TextClampsToThirtyTwoBits) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0x7fffffff", 2147483647},
        {"0X1f", 31},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"  \t-42", -42},
        {"+7", 7},
        {"2147483648", INT32_MAX},
        {"4294967295", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
        {"0x80000000", INT32_MAX},
        {"0x", 0},
        {"0xg", 0},
        {" 0x10", 0},
        {"-0x10", 0},
        {"0x0x5", 0},
        {"007", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cfgParseInt32(c.text), c.value);
    }
    // A null text reads as 0, the same as a text without digits.
    EXPECT_EQ(cfgParseInt32(nullptr), 0);
}

// Same rules as for 32 bits, with wider limits. "0Xab" is 10 * 16 + 11 = 171, and
// "0x10000000000000000", which is 2^64, clamps to INT64_MAX where wrapping would give 0.
TEST(TypedValues, Int64TextIsDecimalOrHexadecimal) {
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"400", 400},
        {"-40", -40},
        {"0x10", 16},
        {"0Xab", 171},
        {"0x", 0},
        {"", 0},
        {"12abc", 12},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"-99999999999999999999", INT64_MIN},
        {"0x7fffffffffffffff", INT64_MAX},
        {"0x10000000000000000", INT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cfgParseInt64(c.text), c.value);
    }
    EXPECT_EQ(cfgParseInt64(nullptr), 0);
}

// A field inside a sentinel-filled block, so that a store beyond its width shows.
struct Slot {
    // The field starts at byte 4. The widest type tested takes 8 bytes, 4 to 11, which leaves four
    // sentinel bytes on each side of it.
    unsigned char bytes[16];
    Slot() { std::memset(bytes, 0xAA, sizeof bytes); }
    void* field() { return bytes + 4; }
    // Copies just width bytes into a zeroed integer, so nothing is sign-extended: an int8 of -2
    // compares as 0xFE. The expected bits assume a little-endian machine, where the first bytes
    // are the low ones.
    uint64_t low(size_t width) const {
        uint64_t value = 0;
        std::memcpy(&value, bytes + 4, width);
        return value;
    }
    // For a width of 1, bytes 0 to 3 and 5 to 15 must still hold the sentinel.
    bool untouchedBeyond(size_t width) const {
        for (size_t i = 0; i < sizeof bytes; ++i) {
            if ((i < 4 || i >= 4 + width) && bytes[i] != 0xAA) {
                return false;
            }
        }
        return true;
    }
};

// The text is read as a whole number first and then cut to the width of the type. "300" is 0x12C,
// of which a byte keeps 0x2C, or 44. The 32-bit types share the clamping reader, so "4294967295"
// loads into a uint32 as 0x7FFFFFFF.
TEST(TypedValues, LoadStoresTheReaderResultWithTheTypeWidth) {
    struct Case {
        const char* type;
        const char* text;
        size_t width;
        uint64_t bits;
    } cases[] = {
        {"byte", "300", 1, 44},
        {"byte", "-1", 1, 255},
        {"byte", "0x1F", 1, 31},
        {"uint8", "257", 1, 1},
        {"int8", "-2", 1, 0xFE},
        {"short", "70000", 2, 70000 & 0xFFFF},
        {"int16", "-2", 2, 0xFFFE},
        {"uint16", "65535", 2, 0xFFFF},
        {"int", "0x7fffffff", 4, 0x7FFFFFFF},
        {"int", "12abc", 4, 12},
        {"int", "abc", 4, 0},
        {"int32", "-1", 4, 0xFFFFFFFF},
        {"uint32", "4294967295", 4, 0x7FFFFFFF},
        {"int64", "0x10", 8, 16},
        {"int64", "-40", 8, static_cast<uint64_t>(-40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        ConfigDocument* document = cfgNewSection("S", nullptr);
        cfgSetValue(document, "S", "k", c.text);
        Slot slot;
        // The null last argument asks for a single value. With a pointer to a count there, the
        // same call treats the field as an array.
        EXPECT_EQ(cfgBindValue(document, "load", "S", "k", c.type, slot.field(), nullptr), 0);
        EXPECT_EQ(slot.low(c.width), c.bits);
        EXPECT_TRUE(slot.untouchedBeyond(c.width));
        cfgFreeDocument(document);
    }
}

// Saves one value into a fresh document and gives the text stored for it. T must have the width
// that the type name stands for, because cfgBindValue sees only an address.
template <typename T> std::string saved(const char* type, T value) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    EXPECT_EQ(cfgBindValue(document, "save", "S", "k", type, &value, nullptr), 0);
    const char* text = cfgFindValue(document, "S", "k");
    // Copied before the document that holds the text is freed. "<missing>" keeps an absent key
    // apart from a key with an empty text.
    std::string result = text != nullptr ? text : "<missing>";
    cfgFreeDocument(document);
    return result;
}

TEST(TypedValues, SaveWritesTheTypeFormat) {
    EXPECT_EQ(saved<int32_t>("int", -7), "-7");
    EXPECT_EQ(saved<int32_t>("int32", INT32_MIN), "-2147483648");
    EXPECT_EQ(saved<uint32_t>("uint32", 4294967295u), "4294967295");
    EXPECT_EQ(saved<uint8_t>("byte", 255), "255");
    EXPECT_EQ(saved<uint8_t>("uint8", 200), "200");
    EXPECT_EQ(saved<int8_t>("int8", -1), "-1");
    EXPECT_EQ(saved<int16_t>("short", -2), "-2");
    EXPECT_EQ(saved<int16_t>("int16", -32768), "-32768");
    EXPECT_EQ(saved<uint16_t>("uint16", 65535), "65535");
    EXPECT_EQ(saved<int64_t>("int64", 400), "400");
    EXPECT_EQ(saved<int64_t>("int64", -40), "-40");
    // 2^53 + 1 is 9007199254740993, which a double cannot hold. The expected text is the even
    // neighbour it rounds to, so an int64 beyond 2^53 may be saved rounded.
    EXPECT_EQ(saved<int64_t>("int64", (int64_t{1} << 53) + 1), "9007199254740992");
    EXPECT_EQ(saved<double>("dbl", 1.5), "1.5000000000");
    EXPECT_EQ(saved<double>("dbl", -0.25), "-0.2500000000");
    EXPECT_EQ(saved<int32_t>("Int", 5), "");
    EXPECT_EQ(saved<uint32_t>("uint32", 4294967295u), "4294967295");
}

TEST(TypedValues, SavedValuesLoadBack) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    int64_t delay = -40;
    double ratio = 2.75;
    const char* name = "text";
    cfgBindValue(document, "save", "S", "delay", "int64", &delay, nullptr);
    cfgBindValue(document, "save", "S", "ratio", "dbl", &ratio, nullptr);
    // For "str" the field is the char pointer itself, so its address is passed here and again for
    // the load.
    cfgBindValue(document, "save", "S", "name", "str", &name, nullptr);
    // renderDocument releases the document it writes, so only the reread one is freed at the end.
    ConfigDocument* reread = parseText(renderDocument(document));
    int64_t delayBack = 0;
    double ratioBack = 0;
    const char* nameBack = nullptr;
    EXPECT_EQ(cfgBindValue(reread, "load", "S", "delay", "int64", &delayBack, nullptr), 0);
    EXPECT_EQ(cfgBindValue(reread, "load", "S", "ratio", "dbl", &ratioBack, nullptr), 0);
    EXPECT_EQ(cfgBindValue(reread, "load", "S", "name", "str", &nameBack, nullptr), 0);
    EXPECT_EQ(delayBack, -40);
    // 2.75 is exact in binary and fits in the ten decimals written, so comparing for equality is
    // sound.
    EXPECT_EQ(ratioBack, 2.75);
    EXPECT_STREQ(nameBack, "text");
    // Compares addresses, not texts: a loaded string points at the document's own value and must
    // not be used after cfgFreeDocument.
    EXPECT_EQ(nameBack, cfgFindValue(reread, "S", "name"));
    cfgFreeDocument(reread);
}

// A locale with a decimal comma: an installed one, or one compiled into the scratch directory.
bool useDecimalCommaLocale(const ScratchDir& dir) {
    // POSIX names first, then the C runtime's names on Windows.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "German_Germany.1252"}) {
        // A null result means that the locale is not installed and nothing has changed. A success
        // switches the whole process, so the caller has to switch back.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            return true;
        }
    }
#if defined(_WIN32)
    static_cast<void>(dir);
    return false;
#else
    // Compiles the locale into a folder named after it inside dir. The quotes keep a path with
    // blanks in one piece, and the output is dropped because failure only leads to a skipped test.
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + dir.path("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    // glibc searches LOCPATH for a folder with the locale's name, so this has to be set before the
    // setlocale call below.
    setenv("LOCPATH", dir.path("").c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#endif
}

TEST(TypedValues, DecimalTextsDoNotFollowTheProcessLocale) {
    ScratchDir dir;
    if (!useDecimalCommaLocale(dir)) {
        GTEST_SKIP() << "no locale with a decimal comma can be had";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    // Proves that the comma is really in force; with a decimal point the checks that follow would
    // pass without testing anything.
    ASSERT_STREQ(printed, "1,5");
    EXPECT_EQ(saved<double>("dbl", 1.5), "1.5000000000");
    ConfigDocument* document = cfgNewSection("S", nullptr);
    cfgSetValue(document, "S", "k", "2.5");
    double value = 0;
    cfgBindValue(document, "load", "S", "k", "dbl", &value, nullptr);
    // A reader that followed the locale would stop at the point and give 2.
    EXPECT_EQ(value, 2.5);
    cfgFreeDocument(document);
    // The locale belongs to the process, so it goes back to "C", the one every C program starts
    // with, before other tests format numbers.
    std::setlocale(LC_ALL, "C");
}

// Each refusal gives 1: a mode in the wrong case, an unknown key or section, a null document, a
// null mode. The field keeps its 9 throughout, so a caller can fill in a default before loading.
TEST(TypedValues, RefusedCallsChangeNothing) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    cfgSetValue(document, "S", "k", "5");
    int32_t field = 9;
    EXPECT_EQ(cfgBindValue(document, "Load", "S", "k", "int", &field, nullptr), 1);
    EXPECT_EQ(cfgBindValue(document, "Save", "S", "new", "int", &field, nullptr), 1);
    EXPECT_EQ(cfgBindValue(document, "load", "S", "missing", "int", &field, nullptr), 1);
    EXPECT_EQ(cfgBindValue(document, "load", "T", "k", "int", &field, nullptr), 1);
    EXPECT_EQ(cfgBindValue(nullptr, "load", "S", "k", "int", &field, nullptr), 1);
    EXPECT_EQ(cfgBindValue(document, nullptr, "S", "k", "int", &field, nullptr), 1);
    EXPECT_EQ(field, 9);
    // The refused save did not create its key either.
    EXPECT_EQ(cfgFindValue(document, "S", "new"), nullptr);
    // An unlisted type stores nothing on load.
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "integer", &field, nullptr), 0);
    EXPECT_EQ(field, 9);
    cfgFreeDocument(document);
}

// With a count, a save joins the elements with commas inside braces, each in the format of its
// type.
TEST(TypedValues, ArraysAreWrittenInBraces) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    const int16_t shorts[] = {3, -4, 5};
    const uint8_t bytes[] = {1, 2, 3};
    const double doubles[] = {0.5};
    const char* texts[] = {"a", nullptr, "c"};
    int32_t count = 3;
    // The casts drop const because the same parameter also serves loading, which writes through
    // it.
    EXPECT_EQ(cfgBindValue(document, "save", "S", "shorts", "int16", (void*)shorts, &count), 0);
    EXPECT_EQ(cfgBindValue(document, "save", "S", "bytes", "uint8", (void*)bytes, &count), 0);
    EXPECT_EQ(cfgBindValue(document, "save", "S", "texts", "str", (void*)texts, &count), 0);
    EXPECT_EQ(cfgFormatArray(document, "S", "doubles", doubles, "dbl", 1), 0);
    EXPECT_STREQ(cfgFindValue(document, "S", "shorts"), "{3,-4,5}");
    EXPECT_STREQ(cfgFindValue(document, "S", "bytes"), "{1,2,3}");
    // A null text becomes an empty place. The splitting test below reads "{1,,2}" as two elements,
    // so such a gap is not kept when an array is loaded.
    EXPECT_STREQ(cfgFindValue(document, "S", "texts"), "{a,,c}");
    EXPECT_STREQ(cfgFindValue(document, "S", "doubles"), "{0.5000000000}");

    // Nothing to write leaves the key as it was.
    cfgSetValue(document, "S", "kept", "old");
    // A count of zero, a null array and an unlisted type all return 0 and leave "old" standing, so
    // the result alone does not tell whether anything was written.
    int32_t none = 0;
    EXPECT_EQ(cfgBindValue(document, "save", "S", "kept", "int16", (void*)shorts, &none), 0);
    EXPECT_EQ(cfgFormatArray(document, "S", "kept", nullptr, "int16", 3), 0);
    EXPECT_EQ(cfgFormatArray(document, "S", "kept", shorts, "integer", 3), 0);
    EXPECT_STREQ(cfgFindValue(document, "S", "kept"), "old");
    cfgFreeDocument(document);
}

TEST(TypedValues, ArrayTooLongForAValueIsRefusedRatherThanCut) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    cfgSetValue(document, "S", "k", "old");
    int32_t many[200];
    for (int32_t& value : many) {
        value = -1000000;
    }
    int32_t count = 200;
    // Each element takes 8 characters, so 200 of them with 199 commas and two braces need 1801.
    // The save is refused as a whole and the old value stays, with no shortened list stored.
    EXPECT_EQ(cfgBindValue(document, "save", "S", "k", "int", many, &count), 1);
    EXPECT_STREQ(cfgFindValue(document, "S", "k"), "old");
    count = 50; // 50 * 9 characters fit
    EXPECT_EQ(cfgBindValue(document, "save", "S", "k", "int", many, &count), 0);
    int32_t back[200] = {};
    // On load the count is only an output: it goes in as 0 and 50 elements are still stored. The
    // field must therefore have room for whatever the text holds.
    int32_t backCount = 0;
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "int", back, &backCount), 0);
    EXPECT_EQ(backCount, 50);
    EXPECT_EQ(back[49], -1000000);
    cfgFreeDocument(document);
}

// The brace must be the first character, so "1,2" and " {1}" hold no elements. A missing closing
// brace is accepted, text after the first one is ignored, and a run of blanks and commas separates
// only once. Each text goes through cfgParseArray and through a load, which must agree.
TEST(TypedValues, ArrayTextsAreSplitAtBlanksAndCommas) {
    struct Case {
        const char* text;
        int32_t count;
        int32_t first;
        int32_t last;
    } cases[] = {
        {"{1, 2 ,3}", 3, 1, 3}, {"{1,,2}", 2, 1, 2}, {"{1,2", 2, 1, 2}, {"{ ,7, }", 1, 7, 7},
        {"{0x10}x", 1, 16, 16}, {"{1}{2}", 1, 1, 1}, {"{}", 0, 0, 0},   {"{ }", 0, 0, 0},
        {"{", 0, 0, 0},         {"1,2", 0, 0, 0},    {"", 0, 0, 0},     {" {1}", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A count no parse can give, so the check shows that 0 is really written for an empty
        // array.
        int32_t count = -5;
        void* array = cfgParseArray(c.text, &count, "int");
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(array == nullptr, c.count == 0);
        if (array != nullptr) {
            EXPECT_EQ(static_cast<int32_t*>(array)[0], c.first);
            EXPECT_EQ(static_cast<int32_t*>(array)[count - 1], c.last);
        }
        // The array belongs to the caller, who releases it with free; null, the result for no
        // elements, is fine there.
        std::free(array);

        ConfigDocument* document = cfgNewSection("S", nullptr);
        cfgSetValue(document, "S", "k", c.text);
        int32_t field[4] = {9, 9, 9, 9};
        count = -5;
        EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "int", field, &count), 0);
        EXPECT_EQ(count, c.count);
        // An empty array leaves the field alone. No case has more than three elements, so the
        // fourth place must keep its 9 every time.
        EXPECT_EQ(field[0], c.count > 0 ? c.first : 9);
        EXPECT_EQ(field[3], 9);
        cfgFreeDocument(document);
    }
}

TEST(TypedValues, ArraysLoadWithTheElementWidthOfTheirType) {
    ConfigDocument* document = cfgNewSection("S", nullptr);
    cfgSetValue(document, "S", "k", "{300, -1, 2.5, word}");
    int32_t count = 0;
    // The text has four elements; the fifth byte is there to show a store past the end.
    uint8_t bytes[5] = {7, 7, 7, 7, 7};
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "byte", bytes, &count), 0);
    EXPECT_EQ(count, 4);
    // 300 is cut to 0x2c, -1 becomes 0xff, 2.5 stops at the point and gives 2, and "word" gives 0.
    // The last 7 is the untouched fifth byte.
    EXPECT_EQ(std::memcmp(bytes, "\x2c\xff\x02\x00\x07", 5), 0);

    double doubles[4] = {};
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "dbl", doubles, &count), 0);
    EXPECT_EQ(doubles[0], 300.0);
    EXPECT_EQ(doubles[2], 2.5);

    int64_t wide[4] = {};
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "int64", wide, &count), 0);
    EXPECT_EQ(wide[1], -1);

    const char* texts[4] = {};
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "str", texts, &count), 0);
    // The element texts are held by the document, so they are not freed here and last no longer
    // than the next "str" load of this key.
    EXPECT_STREQ(texts[0], "300");
    EXPECT_STREQ(texts[3], "word");
    // Loading again replaces the texts the document holds for the key.
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "str", texts, &count), 0);
    EXPECT_STREQ(texts[2], "2.5");

    uint8_t untouched[4] = {7, 7, 7, 7};
    // An unlisted type stores nothing, yet the elements are still counted.
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "integer", untouched, &count), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(untouched[0], 7);
    count = 9;
    // A null field only counts, which lets a caller learn the size before providing the array.
    EXPECT_EQ(cfgBindValue(document, "load", "S", "k", "int", nullptr, &count), 0);
    EXPECT_EQ(count, 4);
    cfgFreeDocument(document);

    void* block = cfgParseArray("{x,yz}", &count, "str");
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(static_cast<char**>(block)[1], "yz");
    // This one free is the caller's whole release for a "str" array, so its texts must not be used
    // afterwards.
    std::free(block);
    // The count may be null, and the array then comes back without its length.
    block = cfgParseArray("{1}", nullptr, "int");
    EXPECT_NE(block, nullptr);
    std::free(block);
}

} // namespace
