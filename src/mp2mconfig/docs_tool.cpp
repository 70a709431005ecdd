// Keeps the manual page and the bash completion made from the command table:
//   mp2mconfig_docs MANPAGE COMPLETION          fails, naming the file, when either differs
//   mp2mconfig_docs MANPAGE COMPLETION --write  writes what the table gives into both
#include "command_docs.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps line ends as they are, so the later comparison is byte for byte. On failure
// text is left untouched.
bool readWhole(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

bool writeWhole(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

// Returns 0 when all is well, 1 when a file differs or the page lacks its markers, and 2 for bad
// usage or a file that cannot be read or written.
int main(int argc, char** argv) {
    // argv[3] is looked at only when argc is 4, so it exists.
    if (argc < 3 || (argc == 4 && std::strcmp(argv[3], "--write") != 0) || argc > 4) {
        std::fprintf(stderr, "usage: mp2mconfig_docs MANPAGE COMPLETION [--write]\n");
        return 2;
    }
    const bool write = argc == 4;
    std::string page;
    if (!readWhole(argv[1], page)) {
        std::fprintf(stderr, "mp2mconfig_docs: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::string wantedPage = refreshManPage(page);
    // An empty result ends the run before anything is written, so a page without markers is not
    // overwritten.
    if (wantedPage.empty()) {
        std::fprintf(stderr, "mp2mconfig_docs: %s lacks the markers of its generated parts\n",
                     argv[1]);
        return 1;
    }
    const std::string wantedCompletion = completionScript();
    std::string completion;
    // The result is ignored on purpose: a missing completion leaves the text empty, which --write
    // replaces with a new file and a plain run compares like any other content.
    readWhole(argv[2], completion);
    if (write) {
        // The completion is written only after the page succeeded.
        return writeWhole(argv[1], wantedPage) && writeWhole(argv[2], wantedCompletion) ? 0 : 2;
    }
    // Both files are compared before returning, so one run names both when both differ.
    int result = 0;
    if (page != wantedPage) {
        std::fprintf(stderr,
                     "%s disagrees with the command table: build the target "
                     "mp2mconfig_docs_update to write it anew\n",
                     argv[1]);
        result = 1;
    }
    if (completion != wantedCompletion) {
        std::fprintf(stderr,
                     "%s disagrees with the command table: build the target "
                     "mp2mconfig_docs_update to write it anew\n",
                     argv[2]);
        result = 1;
    }
    return result;
}
