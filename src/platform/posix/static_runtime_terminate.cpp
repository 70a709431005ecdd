// Added to every library and program that carries its own copy of the C++ run time. The
// copy's default terminate handler names the escaping exception through the run time's
// demangler, and that brings some 50 KB of code, a 3 KB table of pointers and about 230
// relocations into each copy, paid at every load. Only C types cross our boundaries and no
// normal path lets an exception escape, so the handler says what it can without the
// demangler and stops the process, as the verbose one does after its message.
#include <cstddef> // names the run time (__GLIBCXX__)

#if defined(__GLIBCXX__) && defined(__ELF__)

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>
#include <unistd.h>

namespace {

void say(const char* text) {
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) {
        return; // nothing more can be done on the way out
    }
}

} // namespace

// Defined here, the run time's own handler (and its demangler) is not linked in; the
// version script keeps the name local to this copy.
namespace __gnu_cxx {

void __verbose_terminate_handler() { // NOLINT(bugprone-reserved-identifier)
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type != nullptr) {
        say("terminate called after throwing an exception of type ");
        say(type->name());
        say("\n");
    } else {
        say("terminate called without an active exception\n");
    }
    std::abort();
}

} // namespace __gnu_cxx

#endif
