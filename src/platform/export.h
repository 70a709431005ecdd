// The marker for a shared library's C entry points. Everything else stays hidden: the
// build's default visibility is hidden on ELF, and a PE image exports only what is marked.
#ifndef MP2M_PLATFORM_EXPORT_H
#define MP2M_PLATFORM_EXPORT_H

#if defined(_WIN32)
#define MP2M_EXPORT __declspec(dllexport)
#else
#define MP2M_EXPORT __attribute__((visibility("default")))
#endif

#endif
