#include "program_output.h"

#include "exit_codes.h"

#include "platform/standard_output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

bool lost = false;
int lostReason = 0;

void noteLost() {
    if (!lost) {
        lost = true;
        lostReason = errno;
    }
}

} // namespace

void printOut(const char* format, ...) {
    if (lost) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const int printed = std::vprintf(format, arguments);
    va_end(arguments);
    if (printed < 0) {
        noteLost();
    }
}

void putOut(const std::string& text) {
    if (!lost && std::fputs(text.c_str(), stdout) == EOF) {
        noteLost();
    }
}

void writeOut(const std::string& text) {
    if (!lost && !platform::writeText(stdout, text.data(), text.size())) {
        noteLost();
    }
}

void flushOut() {
    if (!lost && std::fflush(stdout) != 0) {
        noteLost();
    }
}

bool outputLost() {
    return lost;
}

void holdClosedOutput() {
    if (platform::holdClosedStandardDescriptors() && !lost) {
        lost = true;
        lostReason = EBADF;
    }
}

int finishOutput(int code) {
    if (!lost && !platform::finishStandardOutput()) {
        noteLost();
    }
    if (!lost) {
        return code;
    }
    // A reason from an earlier write through the stream may be gone by now.
    std::fprintf(stderr, "mp2mconfig: cannot write to standard output: %s\n",
                 lostReason != 0 ? std::strerror(lostReason) : "it took less than was printed");
    return EXIT_FILE_FAILED;
}
