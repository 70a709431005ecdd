/* A small library for the loader to find, resolve and unload. */
#define EXPORTED __attribute__((visibility("default")))

EXPORTED int loaderDoubleAnswer(void) {
    return 42;
}
