// The files of a call: the names on the command line, then those of --files-from, one a
// line from a file or standard input, read as the call goes, so that a list of any
// length takes no memory of its own.
#ifndef MP2MCONFIG_FILE_LIST_H
#define MP2MCONFIG_FILE_LIST_H

#include <cstdio>
#include <string>
#include <vector>

class FileList {
public:
    explicit FileList(const std::vector<std::string>& named) : named(named) {}
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;
    ~FileList();

    // Takes the names of the list at path ("-" for standard input) after the named ones:
    // one a line, the line break LF or CR LF, empty lines skipped; a line that holds a zero
    // byte ends the list with problem() set. False with problem() set when the list cannot
    // be opened.
    bool openList(const std::string& path);
    // The next name into path; false when there is none left.
    bool next(std::string& path);
    // Whether the call has more than one file; reads ahead as far as that needs.
    bool many();
    // Why the list could not be opened, or read to its end once next() has returned
    // false; empty when it was.
    const std::string& problem() const { return readProblem; }
    const std::string& listPath() const { return path; }

private:
    bool readLine(std::string& line);
    bool fetch(std::string& name);

    const std::vector<std::string>& named;
    size_t nextNamed = 0;
    size_t given = 0; // names handed out by next()
    std::string path;
    FILE* list = nullptr;
    bool ownsList = false;
    std::vector<char> block;
    size_t blockAt = 0;
    size_t blockEnd = 0;
    size_t linesRead = 0;
    std::vector<std::string> ahead; // names read for many(), handed out first
    size_t aheadAt = 0;
    std::string readProblem;
};

#endif
