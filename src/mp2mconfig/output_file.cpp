#include "output_file.h"

#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/save_steps.h"

#include <cerrno>
#include <cstdio>
#include <random>

bool outputIsSafe(const std::string& output, const std::vector<std::string>& inputs,
                  const std::string& settings) {
    platform::FileStatus status;
    if (platform::fileStatus(output.c_str(), true, status) != 0) {
        return true;
    }
    if (status.kind == platform::FileKind::Directory) {
        std::fprintf(stderr, "mp2mconfig: %s is a directory\n", output.c_str());
        return false;
    }
    for (const std::string& input : inputs) {
        if (platform::sameFile(output.c_str(), input.c_str())) {
            std::fprintf(stderr, "mp2mconfig: the output %s is also an input\n", output.c_str());
            return false;
        }
    }
    if (platform::sameFile(output.c_str(), settings.c_str())) {
        std::fprintf(stderr, "mp2mconfig: the output %s is the settings file\n", output.c_str());
        return false;
    }
    return true;
}

// Created exclusively with the usual permissions (0666 less the umask), as the finished
// stream will have them.
std::string makeTemporaryBeside(const std::string& output) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string base = "." + platform::baseNameOf(output) + ".partial-";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) {
            suffix += letters[random() % (sizeof letters - 1)];
        }
        std::string name =
            platform::hasDirectoryPart(output)
                ? platform::joinPath(platform::directoryOf(output), base + suffix)
                : base + suffix;
        const int descriptor = platform::createExclusive(name.c_str(), 0666);
        if (descriptor >= 0) {
            platform::closeWritten(descriptor);
            return name;
        }
        if (errno != EEXIST) {
            return {};
        }
    }
    return {};
}
