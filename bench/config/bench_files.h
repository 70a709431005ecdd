// The config files the benchmarks read, generated the same way wherever they are used.
#ifndef MP2M_BENCH_FILES_H
#define MP2M_BENCH_FILES_H

#include <fstream>
#include <string>

// Sections of a dozen aligned keys with comments, like many settings files side by side:
// 20,000 sections, 12.3 MB, CR LF.
inline std::string writeLargeFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "# generated\r\n";
    for (int s = 0; s < 20000; ++s) {
        out << "\r\n[Section " << s << "] # section comment\r\n";
        for (int k = 0; k < 12; ++k)
            out << "key_" << k << "                          = " << s * 31 + k << " # note\r\n";
    }
    return path;
}

// One million lines of one character each (2 MB): the most lines a byte count allows.
inline std::string writeMillionLineFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "a\n";
    for (int i = 0; i < 1000; ++i)
        out << lines;
    return path;
}

#endif
