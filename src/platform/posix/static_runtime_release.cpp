// Added to every library that carries its own copy of the C++ run time. That copy sets up
// its emergency exception buffer when the library is loaded and keeps it until the
// process ends, so a host that loads and unloads the library per call would lose the
// buffer each time. It is handed back when the library is unloaded: nothing of the
// library runs after that.
#include <cstddef> // names the run time (__GLIBCXX__)

#if defined(__GLIBCXX__) && defined(__ELF__)

namespace __gnu_cxx {
// The run time's own release of that buffer (what memory checkers call at exit). Weak:
// a copy of the run time without the exception machinery has no buffer and no function.
void __freeres() __attribute__((weak)); // NOLINT(bugprone-reserved-identifier)
} // namespace __gnu_cxx

namespace {

__attribute__((destructor)) void releaseRuntimeBuffers() {
    if (__gnu_cxx::__freeres) {
        __gnu_cxx::__freeres();
    }
}

} // namespace

#endif
