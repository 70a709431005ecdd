// A scratch folder per test, and whole files read and written, for every suite.
#ifndef MP2M_TEST_FILES_H
#define MP2M_TEST_FILES_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace testfiles {

// FIFOs and device files live in the file system only on POSIX systems; tests of them
// skip elsewhere.
// Whether a file made read-only is one this user cannot write: on Windows the attribute
// says so for everyone, on POSIX the super-user writes it all the same.
inline bool readOnlyBarsThisUser(const std::filesystem::path& path) {
#if defined(_WIN32)
    static_cast<void>(path);
    return true;
#else
    return !std::ofstream(path, std::ios::app).is_open();
#endif
}

#if defined(_WIN32)
constexpr bool systemHasFifos = false;
// Whether /proc/self/maps lists the files mapped into the process.
constexpr bool systemListsMappedFiles = false;
inline bool makeFifo(const std::string&) {
    return false;
}
#else
constexpr bool systemHasFifos = true;
constexpr bool systemListsMappedFiles = true;
inline bool makeFifo(const std::string& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}
#endif

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() /
                    ("mp2m-test-" + std::to_string(random()) + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path_, error)) {
                std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace, error);
                return;
            }
        }
        ADD_FAILURE() << "cannot create a scratch folder";
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of a name inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string path(const std::string& name) const { return file(name); }

private:
    std::filesystem::path path_;
};

} // namespace testfiles

#endif
