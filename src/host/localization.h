// German and Japanese for the dialog and for the muxer library's messages.
#ifndef MP2M_LOCALIZATION_H
#define MP2M_LOCALIZATION_H

#include <mp2m/mp2m_companion.h>

#include <cstdint>

class QTranslator;
class QLibrary;

namespace host {

extern QTranslator* moduleTranslator;
extern QLibrary* localizeLibrary;
extern LocalizeConvertStrFn localizeConvertStr;
extern LocalizeSetLanguageFn localizeSetLanguage;

// The user's language as a Windows language identifier (primary | sublanguage << 10).
uint16_t userDefaultLangId();
void installLocalization();
// Deletes the library object (the library itself stays mapped) and nulls the pointer.
void releaseLocalizationLibrary();

} // namespace host

#endif
