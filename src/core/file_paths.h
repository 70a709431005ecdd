// What load and save need to know about a path before they touch it.
#ifndef MP2M_FILE_PATHS_H
#define MP2M_FILE_PATHS_H

namespace core {

// True for a directory, FIFO, socket or device: opening those could block or make no
// sense. A missing path is not refused here.
bool isExistingNonRegularFile(const char* path);

} // namespace core

#endif
