// Finds the translation of a muxer message by its English format text.
#ifndef MP2M_TRANSLATION_LOOKUP_H
#define MP2M_TRANSLATION_LOOKUP_H

#include "message_translations.h"

namespace localize {

// The entry whose English format equals format exactly, or null.
const MessageTranslation* findTranslation(const char* format);

} // namespace localize

#endif
