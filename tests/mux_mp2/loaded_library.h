// A companion library opened by full path, as the module opens it.
#ifndef MP2M_TEST_LOADED_LIBRARY_H
#define MP2M_TEST_LOADED_LIBRARY_H

#include <dlfcn.h>

#include <stdexcept>
#include <string>

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_)
            throw std::runtime_error(std::string("cannot open ") + path + ": " + dlerror());
    }
    ~LoadedLibrary() { dlclose(handle_); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <typename Fn> Fn symbol(const char* name) const {
        void* address = dlsym(handle_, name);
        if (!address)
            throw std::runtime_error(std::string("missing export ") + name);
        return reinterpret_cast<Fn>(address);
    }

private:
    void* handle_;
};

#endif
