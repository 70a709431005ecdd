/* A small library for the loader to find, resolve and unload. */
#include "platform/export.h"
#define EXPORTED MP2M_EXPORT

EXPORTED int loaderDoubleAnswer(void) {
    return 42;
}
