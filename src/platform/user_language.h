// The user's language as the system keeps it.
#ifndef MP2M_PLATFORM_USER_LANGUAGE_H
#define MP2M_PLATFORM_USER_LANGUAGE_H

#include <cstdint>

namespace platform {

// The user's Windows language identifier (GetUserDefaultLangID); 0 where the system keeps
// none and the locale variables of the environment decide.
uint16_t systemUserLanguage();

} // namespace platform

#endif
