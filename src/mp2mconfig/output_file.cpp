#include "output_file.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameFile(const struct stat& a, const std::string& path) {
    struct stat b;
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool outputIsSafe(const std::string& output, const std::vector<std::string>& inputs,
                  const std::string& settings) {
    struct stat status;
    if (stat(output.c_str(), &status) != 0) {
        return true;
    }
    if (S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "mp2mconfig: %s is a directory\n", output.c_str());
        return false;
    }
    for (const std::string& input : inputs) {
        if (sameFile(status, input)) {
            std::fprintf(stderr, "mp2mconfig: the output %s is also an input\n", output.c_str());
            return false;
        }
    }
    if (sameFile(status, settings)) {
        std::fprintf(stderr, "mp2mconfig: the output %s is the settings file\n", output.c_str());
        return false;
    }
    return true;
}

std::string makeTemporaryBeside(const std::string& output) {
    const size_t slash = output.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : output.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? output : output.substr(slash + 1);
    std::string pattern = directory + "." + base + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        return {};
    }
    // mkstemp creates 0600; the finished stream gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    close(descriptor);
    return name.data();
}
