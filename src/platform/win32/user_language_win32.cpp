/*
 * Gives the Windows language identifier of the current user as a plain 16-bit number.
 */
#include "user_language.h"

#include <windows.h>

namespace platform {

uint16_t systemUserLanguage() {
    return static_cast<uint16_t>(GetUserDefaultLangID());
}

} // namespace platform
