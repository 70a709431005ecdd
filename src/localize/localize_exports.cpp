// The localization library's two exports.
#include "translation_lookup.h"

#include "platform/export.h"

#include <cstdint>

// The exports are the C boundary; what they call is the library's own.
using namespace localize;

namespace {

enum class Language { None, German, Japanese };

// Primary language numbers of the host's language identifiers.
constexpr uint32_t germanLanguage = 7;
constexpr uint32_t japaneseLanguage = 17;

Language currentLanguage = Language::None;

} // namespace

extern "C" {

MP2M_EXPORT void localizeSetLanguage(uint32_t primaryLanguage) {
    if (primaryLanguage == germanLanguage) {
        currentLanguage = Language::German;
    } else if (primaryLanguage == japaneseLanguage) {
        currentLanguage = Language::Japanese;
    } else {
        currentLanguage = Language::None;
    }
}

// The translated format for the current language, or null to keep the given one.
MP2M_EXPORT const char* localizeConvertStr(const char* format) {
    if (currentLanguage == Language::None) {
        return nullptr;
    }
    const MessageTranslation* translation = findTranslation(format);
    if (!translation) {
        return nullptr;
    }
    return currentLanguage == Language::German ? translation->german : translation->japanese;
}
}
