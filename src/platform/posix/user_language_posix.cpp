/*
 * Reports no system language identifier, leaving the choice to locale variables.
 */
#include "user_language.h"

namespace platform {

uint16_t systemUserLanguage() {
    return 0;
}

} // namespace platform
