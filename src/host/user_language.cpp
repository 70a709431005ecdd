#include "localization.h"

#include "platform/user_language.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host {

namespace {

constexpr uint16_t englishUs = 0x0409;

struct LanguageId {
    const char* language;
    uint16_t primary;
};

struct RegionId {
    const char* locale; // language_REGION
    uint16_t id;
};

// Windows primary language numbers by ISO 639-1 code.
constexpr LanguageId primaryLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C},
    {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
    {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E},
    {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26},
    {"lt", 0x27}, {"vi", 0x2A}, {"hi", 0x39},
};

// Language and region pairs whose sublanguage is not the primary one (sublanguage 1).
constexpr RegionId regionalLanguages[] = {
    {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"de_LI", 0x1407}, {"en_GB", 0x0809},
    {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409}, {"en_IE", 0x1809}, {"en_ZA", 0x1C09},
    {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C}, {"fr_LU", 0x140C}, {"it_CH", 0x0810},
    {"nl_BE", 0x0813}, {"pt_PT", 0x0816}, {"es_MX", 0x080A}, {"es_AR", 0x2C0A}, {"sv_FI", 0x081D},
    {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"nn_NO", 0x0814},
};

const char* userLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return value;
        }
    }
    return "";
}

// language[_REGION][.codeset][@modifier] as a Windows language identifier; 0 for a
// language without one.
uint16_t languageIdOf(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    for (const RegionId& entry : regionalLanguages) {
        if (locale == entry.locale) {
            return entry.id;
        }
    }
    const std::string language = locale.substr(0, locale.find('_'));
    for (const LanguageId& entry : primaryLanguages) {
        if (language == entry.language) {
            return static_cast<uint16_t>(entry.primary | (1 << 10));
        }
    }
    return 0;
}

bool isPlainC(const std::string& locale) {
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    return name.empty() || name == "C" || name == "POSIX";
}

// The languages the dialog can be shown in: English, its source, and its translations.
bool isShownLanguage(uint16_t id) {
    const uint16_t primary = id & 0xFF;
    return primary == 0x09 || primary == 0x07 || primary == 0x11;
}

} // namespace

uint16_t userDefaultLangId() {
    // Windows keeps the user's language itself; elsewhere the environment says it.
    if (const uint16_t fromSystem = platform::systemUserLanguage()) {
        return fromSystem;
    }
    const std::string locale = userLocale();
    if (isPlainC(locale)) {
        return englishUs;
    }
    // LANGUAGE is a list in order of preference ("de:en"), which gettext and Qt's own
    // texts follow over LANG, except in the C locale: its first language that the
    // dialog can be shown in wins.
    if (const char* preferred = std::getenv("LANGUAGE"); preferred && *preferred) {
        std::string list = preferred;
        for (size_t start = 0; start <= list.size();) {
            const size_t end = std::min(list.find(':', start), list.size());
            const uint16_t id = languageIdOf(list.substr(start, end - start));
            if (id != 0 && isShownLanguage(id)) {
                return id;
            }
            start = end + 1;
        }
    }
    const uint16_t id = languageIdOf(locale);
    return id != 0 ? id : englishUs;
}

} // namespace host
