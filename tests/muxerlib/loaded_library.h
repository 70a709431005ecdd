// A companion library opened by full path, as the module opens it.
#ifndef MP2M_TEST_LOADED_LIBRARY_H
#define MP2M_TEST_LOADED_LIBRARY_H

#include "platform/libraries.h"

#include <stdexcept>
#include <string>

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path) {
        std::string error;
        handle_ = platform::openLibraryFile(path, error);
        if (!handle_) {
            throw std::runtime_error(std::string("cannot open ") + path + ": " + error);
        }
    }
    ~LoadedLibrary() { platform::closeLibrary(handle_); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <typename Fn> Fn symbol(const char* name) const {
        std::string error;
        void* address = platform::librarySymbol(handle_, name, error);
        if (!address) {
            throw std::runtime_error(std::string("missing export ") + name);
        }
        return reinterpret_cast<Fn>(address);
    }

private:
    void* handle_;
};

#endif
