// Each library of the module's family: threads the host starts and ends need nothing from
// it, so the loader need not call in for each of them.
//
// A library that carries its own copy of the C++ run time (MP2M_OWN_CXX_RUNTIME) gets that
// copy's emergency exception buffer at each load and would keep it after FreeLibrary, so a
// host that loads the library per call would lose the buffer each time. It is handed back
// when the library is unloaded; at process exit the system takes everything back anyway,
// and other threads may have ended in the middle of the heap.
#include <windows.h>

#ifdef MP2M_OWN_CXX_RUNTIME
namespace __gnu_cxx {
// The run time's own release of that buffer (what memory checkers call at exit).
void __freeres(); // NOLINT(bugprone-reserved-identifier)
} // namespace __gnu_cxx
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
#ifdef MP2M_OWN_CXX_RUNTIME
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        __gnu_cxx::__freeres();
    }
#else
    (void)reserved;
#endif
    return TRUE;
}
