// What load and save need to know about a path before they touch it.
#ifndef MP2M_FILE_PATHS_H
#define MP2M_FILE_PATHS_H

namespace core {

// The text from the last "." of the whole path to its end, or null when there is none.
const char* pathExtension(const char* path);
// Compares ASCII letters without regard to case, whatever the locale.
bool extensionIsOneOf(const char* extension, const char* const* candidates);
// True for a directory, FIFO, socket or device: opening those could block or make no
// sense. A missing path is not refused here.
bool isExistingNonRegularFile(const char* path);

} // namespace core

#endif
