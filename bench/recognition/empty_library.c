/* An empty shared library for least.c: one function, nothing to relocate. */
int emptyLibraryAnswer(void) {
    return 0;
}
