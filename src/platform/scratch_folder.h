// A private folder for files another program writes before they are put in place: only
// its owner may enter it, its files are named through the folder this process opened (so
// that renaming or swapping the folder's name changes nothing), and it stays locked while
// its process lives, so that the folders of runs that died can be told apart and removed.
#ifndef MP2M_PLATFORM_SCRATCH_FOLDER_H
#define MP2M_PLATFORM_SCRATCH_FOLDER_H

#include "file_status.h"

#include <string>

namespace platform {

class ScratchFolder {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Removes the folder and what is left in it.
    ~ScratchFolder();

    // Makes a fresh folder in parent named prefix plus a random part; false with errno set.
    bool create(const std::string& parent, const std::string& prefix);
    bool created() const;
    // The folder's own name, for messages.
    const std::string& path() const;
    // The name by which this process and its children reach name inside the folder.
    std::string fileName(const std::string& name) const;
    // The descriptor a child must keep for fileName to work; -1 where none is needed.
    int descriptor() const;
    // Moves name out of the folder to target, replacing it; 0, or -1 with errno set.
    int moveOut(const std::string& name, const std::string& target) const;
    // The same, but only when target does not exist yet.
    int moveOutWithoutReplacing(const std::string& name, const std::string& target) const;
    // Removes the folder and what is in it (no deeper folders).
    void remove();

private:
    std::string folder;
    int fd = -1;
    [[maybe_unused]] void* heldOpen = nullptr; // Windows: the folder's handle, marking it in use
    bool made = false;
};

// Removes the folders named prefix... in parent that belong to this user and whose runs
// have ended; the number removed.
int removeStaleScratchFolders(const std::string& parent, const std::string& prefix);

// The folder for temporary files of this user (TMPDIR, else the system's).
std::string temporaryFolder();

// Opens an existing file that is not a regular one (a device, a FIFO) for writing to it
// as it is: never creates, never truncates. A FIFO waits for its reader, or, unless
// waitForReader, fails at once with ENXIO when nothing reads it. -1 with errno.
int openForWritingThrough(const char* path, bool waitForReader = true);

// True when the caller may write the file.
bool mayWrite(const char* path);

// True when a file with status could be replaced by a rename in folder: the folder takes
// new names and, where it is sticky, the file or the folder is the caller's (or the caller
// is the super-user).
bool mayReplaceIn(const std::string& folder, const FileStatus& status);

} // namespace platform

#endif
