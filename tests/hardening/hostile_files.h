// Hostile files made on the spot in a per-test folder: holes, FIFOs, links, bytes that
// are not text, real stream prefixes cut or damaged.
#ifndef MP2M_HARDENING_HOSTILE_FILES_H
#define MP2M_HARDENING_HOSTILE_FILES_H

#include "test_files.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace hardening {

// The unprivileged account that root's children switch to.
constexpr uid_t nobodyId = 65534;

// A config whose lines parse as mplex_type 7 and sector_size 2324.
inline const std::string mixedConfig =
    "# kept\r\n[MP2M Settings]\r\nmplex_type = 7\r\nsector_size = 2324\r\n";
inline const std::string nulLine = std::string("ju\0nk = 3", 9);
inline const std::string nulConfig =
    std::string("[MP2M Settings]\r\nmplex_type = 7\0tail\r\n", 38) + nulLine +
    "\r\nsector_size = 2324\r\n";
// A key of several words, so that the save keeps the line exactly as it stands.
inline const std::string invalidUtF8Line = "bad \xff\xfe key = \xc3\x28 #\xed\xa0\x80";
inline const std::string invalidUtF8Config =
    "[MP2M Settings]\r\n" + invalidUtF8Line +
    "\r\nmplex_type = 7 #\x80\xbf\r\nsector_size = 2324\r\n";
inline const char* const invalidUtF8Name = "\xff\xfe\x80 settings.cfg";

inline std::string longLine() {
    return "note = " + std::string(10 << 20, 'x');
}
inline std::string longLineConfig() {
    return "[MP2M Settings]\r\nmplex_type = 7\r\n" + longLine() + "\r\nsector_size = 2324\r\n";
}

// A gtest name from a case's description.
inline std::string testName(const std::string& text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            upper = true;
            continue;
        }
        name += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
    }
    return name;
}

class HostileDir {
public:
    // Open to others, so that a child that has given up root still reaches its files.
    HostileDir() {
        std::filesystem::permissions(root_.path(), std::filesystem::perms::all &
                                                       ~std::filesystem::perms::others_write &
                                                       ~std::filesystem::perms::group_write);
    }

    std::string path(const std::string& name) const { return root_.file(name); }

    std::string file(const std::string& name, const std::string& content) const {
        testfiles::writeFile(path(name), content);
        return path(name);
    }
    std::string sparse(const std::string& name, unsigned long long size) const {
        const std::string p = file(name, "");
        if (truncate(p.c_str(), static_cast<off_t>(size)) != 0) {
            ADD_FAILURE() << "cannot make a sparse file of " << size << " bytes";
        }
        return p;
    }
    // The content, then a hole up to the size.
    std::string grown(const std::string& name, const std::string& content,
                      unsigned long long size) const {
        const std::string p = file(name, content);
        if (truncate(p.c_str(), static_cast<off_t>(size)) != 0) {
            ADD_FAILURE() << "cannot grow " << name;
        }
        return p;
    }
    std::string fixturePrefix(const std::string& name, const std::string& fixture, size_t bytes,
                              unsigned long long growTo = 0) const {
        const std::string p = file(name, fixtureBytes(fixture).substr(0, bytes));
        if (growTo > 0 && truncate(p.c_str(), static_cast<off_t>(growTo)) != 0) {
            ADD_FAILURE() << "cannot grow " << name;
        }
        return p;
    }
    std::string fixtureText(const std::string& fixture) const { return fixtureBytes(fixture); }
    // Every n-th byte inverted: the file keeps its size and its first bytes.
    std::string corruptedFixture(const std::string& name, const std::string& fixture,
                                 size_t every) const {
        std::string bytes = fixtureBytes(fixture);
        for (size_t i = 0; i < bytes.size(); i += every) {
            bytes[i] = static_cast<char>(~bytes[i]);
        }
        return file(name, bytes);
    }
    std::string link(const std::string& name, const std::string& target) const {
        if (symlink(target.c_str(), path(name).c_str()) != 0) {
            ADD_FAILURE() << "cannot link " << name;
        }
        return path(name);
    }
    std::string fifo(const std::string& name) const {
        if (mkfifo(path(name).c_str(), 0666) != 0) {
            ADD_FAILURE() << "cannot make FIFO " << name;
        }
        return path(name);
    }
    std::string directory(const std::string& name) const {
        std::filesystem::create_directory(path(name));
        return path(name);
    }
    // A file nobody but root may read; it may still be written by its owner where
    // writable is set, in a folder its owner may write.
    std::string unreadable(const std::string& name, const std::string& content,
                           bool writable = false) const {
        const std::string folder = path("open");
        std::filesystem::create_directory(folder);
        chmod(folder.c_str(), 0777);
        const std::string p = folder + "/" + name;
        testfiles::writeFile(p, content);
        if (geteuid() == 0 && chown(p.c_str(), nobodyId, nobodyId) != 0) {
            ADD_FAILURE() << "cannot give " << name << " away";
        }
        chmod(p.c_str(), writable ? 0200 : 0000);
        return p;
    }
    // A path in a folder that no one but root may write.
    std::string lockedPath(const std::string& name) const {
        const std::string folder = path("locked");
        std::filesystem::create_directory(folder);
        chmod(folder.c_str(), 0555);
        return folder + "/" + name;
    }

    // Hidden temporaries of a save (".<name>.<suffix>.tmp") anywhere below the folder.
    int strayTemporaries() const {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
            const std::string name = entry.path().filename().string();
            count +=
                name.size() > 5 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0;
        }
        return count;
    }

private:
    static std::string fixtureBytes(const std::string& fixture) {
        const std::string bytes =
            testfiles::readFile(std::string(STREAMINFO_FIXTURES) + "/" + fixture);
        if (bytes.empty()) {
            ADD_FAILURE() << "missing fixture " << fixture;
        }
        return bytes;
    }

    testfiles::ScratchDir root_;
};

} // namespace hardening

#endif
