// The names of --files-from: one file a line, from a file or standard input.
#ifndef MP2MCONFIG_FILE_LIST_H
#define MP2MCONFIG_FILE_LIST_H

#include <string>
#include <vector>

// Appends the names in the list at path ("-" for standard input) to files: one a line,
// the line break LF or CR LF, empty lines skipped. False with problem set when the list
// cannot be read.
bool appendFileList(const std::string& path, std::vector<std::string>& files, std::string& problem);

#endif
