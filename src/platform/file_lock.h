// A lock on an open file itself, which every open of the file shares, the threads of one
// process included: exclusive while a save writes the file in place, shared while a load
// reads it, so that a load sees one whole save and saves in place never interleave.
#ifndef MP2M_PLATFORM_FILE_LOCK_H
#define MP2M_PLATFORM_FILE_LOCK_H

namespace platform {

enum class LockResult {
    Locked,
    TimedOut,    // another holds it still after the wait
    Unsupported, // the file system keeps no locks: go on without
};

// Waits at most timeoutMilliseconds for the lock on the whole file. Closing fd releases it.
LockResult lockFile(int fd, bool exclusive, int timeoutMilliseconds);
// Lets go before the close, which on some systems releases the lock only later.
void unlockFile(int fd);

} // namespace platform

#endif
