// The user's language as a Windows language id, and where the dialog goes over a
// host window.
#include "host/localization.h"
#include "host/window_centring.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace host;

namespace {

// Checks the language lookup and the centring arithmetic with tables of inputs and expected
// values, calling userDefaultLangId and centredPosition directly. The language tests change the
// environment of the test process itself, so each one sets or clears all four variables, LC_ALL,
// LC_MESSAGES, LANG and LANGUAGE, before it asks. The placement cases use no shared state. In the
// locale table a null pointer means an unset variable and "" one that is set but empty.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    uint16_t id;
};

// Streaming a null char pointer is undefined, hence the dash for an unset LANG.
void PrintTo(const LocaleCase& locale, std::ostream* out) {
    *out << (locale.lang ? locale.lang : "-");
}

class UserLanguage : public ::testing::TestWithParam<LocaleCase> {};

// Keeps null and "" apart: null removes the variable, "" leaves it present and empty. The 1 makes
// setenv overwrite a value left by an earlier case.
void setOrUnset(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

TEST_P(UserLanguage, MapsTheFirstSetLocaleVariable) {
    const LocaleCase& locale = GetParam();
    setOrUnset("LC_ALL", locale.lcAll);
    setOrUnset("LC_MESSAGES", locale.lcMessages);
    setOrUnset("LANG", locale.lang);
    // A language list inherited from the developer's session could override the locale under test.
    unsetenv("LANGUAGE");
    EXPECT_EQ(userDefaultLangId(), locale.id) << (locale.lcAll ? locale.lcAll : "-") << " "
                                              << (locale.lcMessages ? locale.lcMessages : "-")
                                              << " " << (locale.lang ? locale.lang : "-");
}

// An id holds the language in its low ten bits and the region above them: de_CH is 0x0807, which
// is 2 << 10 | 7, and de_AT 0x0C07, which is 3 << 10 | 7. Unknown languages, the C locale and no
// locale at all give 0x0409, US English. In the last case LC_ALL is C and counts as set, so the
// German LANG is not consulted.
INSTANTIATE_TEST_SUITE_P(
    Locales, UserLanguage,
    ::testing::Values(LocaleCase{nullptr, nullptr, "de_DE.UTF-8", 0x0407},
                      LocaleCase{nullptr, nullptr, "de_CH.UTF-8", 0x0807},
                      LocaleCase{nullptr, nullptr, "de_AT", 0x0C07},
                      LocaleCase{nullptr, nullptr, "ja_JP.UTF-8", 0x0411},
                      LocaleCase{nullptr, nullptr, "en_US.UTF-8", 0x0409},
                      LocaleCase{nullptr, nullptr, "en_GB.ISO-8859-1", 0x0809},
                      LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", 0x040C},
                      LocaleCase{nullptr, nullptr, "fr_CA", 0x0C0C},
                      LocaleCase{nullptr, nullptr, "it_IT@euro", 0x0410},
                      LocaleCase{nullptr, nullptr, "pt_BR.UTF-8", 0x0416},
                      LocaleCase{nullptr, nullptr, "ko_KR.UTF-8", 0x0412},
                      // a known language in a region of no id of its own: its primary id
                      LocaleCase{nullptr, nullptr, "de_BE.UTF-8", 0x0407},
                      LocaleCase{nullptr, nullptr, "xx_YY", 0x0409},
                      LocaleCase{nullptr, nullptr, "C", 0x0409},
                      LocaleCase{nullptr, nullptr, "POSIX", 0x0409},
                      LocaleCase{nullptr, nullptr, "C.UTF-8", 0x0409},
                      LocaleCase{nullptr, nullptr, nullptr, 0x0409},
                      // LC_ALL, then LC_MESSAGES, then LANG; empty values do not count
                      LocaleCase{"ja_JP.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", 0x0411},
                      LocaleCase{"", "de_CH.UTF-8", "fr_FR.UTF-8", 0x0807},
                      LocaleCase{"", "", "ja_JP", 0x0411},
                      LocaleCase{"C", nullptr, "de_DE.UTF-8", 0x0409}));

// Neither text may be null, as both go straight to setenv and to the stream; an empty list is
// written as "".
struct PreferenceCase {
    const char* language; // LANGUAGE
    const char* lang;
    uint16_t id;
};

void PrintTo(const PreferenceCase& preference, std::ostream* out) {
    *out << preference.language << " over " << preference.lang;
}

class LanguagePreference : public ::testing::TestWithParam<PreferenceCase> {};

// LANGUAGE lists languages in order of preference; the first one the dialog has wins,
// as gettext and Qt's own texts do, unless the locale is C.
TEST_P(LanguagePreference, FirstShownLanguageOfTheListWins) {
    const PreferenceCase& preference = GetParam();
    // Both outrank LANG, so an inherited value would replace the locale the case asks for.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", preference.lang, 1);
    setenv("LANGUAGE", preference.language, 1);
    EXPECT_EQ(userDefaultLangId(), preference.id);
    // Later tests in this process should not see the list.
    unsetenv("LANGUAGE");
}

// In fr:ja:de French is passed over, although it has an id as a locale, Japanese matches with
// 0x0411 and German is not reached. A region in the list survives: de_CH gives 0x0807. A list of
// bare colons holds only empty entries and counts as no list.
INSTANTIATE_TEST_SUITE_P(Lists, LanguagePreference,
                         ::testing::Values(PreferenceCase{"de", "en_US.UTF-8", 0x0407},
                                           PreferenceCase{"de_CH:en", "en_US.UTF-8", 0x0807},
                                           PreferenceCase{"fr:ja:de", "en_US.UTF-8", 0x0411},
                                           PreferenceCase{"en_GB:de", "de_DE.UTF-8", 0x0809},
                                           PreferenceCase{"ja_JP.UTF-8", "de_DE.UTF-8", 0x0411},
                                           // nothing the dialog has in the list: the locale decides
                                           PreferenceCase{"fr:it", "de_DE.UTF-8", 0x0407},
                                           PreferenceCase{"", "ja_JP.UTF-8", 0x0411},
                                           PreferenceCase{"::", "ja_JP.UTF-8", 0x0411},
                                           // the C locale ignores the list, as gettext does
                                           PreferenceCase{"de", "C", 0x0409}));

// The host is given by its left, top, right and bottom edges, not by a size.
struct PlacementCase {
    HostRect host;
    QSize dialog;
    QPoint expected;
};

void PrintTo(const PlacementCase& placement, std::ostream* out) {
    *out << placement.host.left << "," << placement.host.top;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, HalvesTowardZeroEachOnItsOwn) {
    const PlacementCase& placement = GetParam();
    EXPECT_EQ(centredPosition(placement.host, placement.dialog), placement.expected);
}

// The first case: (100 + 901) / 2 = 500, less 400 / 2 = 200, gives 300; (50 + 650) / 2 = 350, less
// 250, gives 100. The last case pins the rounding: -11 / 2 is -5 toward zero, less 5 / 2 = 2,
// gives -7, whereas rounding down or halving -11 - 5 in one step would give -8.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, Placement,
    ::testing::Values(PlacementCase{{100, 50, 901, 650}, {400, 500}, {300, 100}},
                      PlacementCase{{-801, -300, -100, 301}, {400, 500}, {-650, -250}},
                      // odd dialog sizes lose their half pixel on each side separately
                      PlacementCase{{0, 0, 11, 11}, {5, 7}, {3, 2}},
                      PlacementCase{{-11, -11, 0, 0}, {5, 7}, {-7, -8}}));

} // namespace
