// What a host can see of its process, as one line: how it prints and reads numbers, the
// locale of each category, the signals it has handlers for, its signal mask and its
// environment (as a checksum). Equal lines before and after a dialog call mean the call
// left the process as it found it.
#ifndef MP2M_PROCESS_STATE_DIGEST_H
#define MP2M_PROCESS_STATE_DIGEST_H

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>

extern char** environ;

inline std::string processStateDigest() {
    char line[256];
    std::snprintf(line, sizeof line, "printf %.1f strtod %g", 1.5, std::strtod("2.5", nullptr));
    std::string digest = line;
    for (int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY, LC_MESSAGES}) {
        const char* locale = std::setlocale(category, nullptr);
        digest += std::string(" ") + (locale ? locale : "?");
    }
    digest += " handlers";
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL) {
            digest += " " + std::to_string(signal);
        }
    }
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    digest += " blocked";
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&mask, signal) == 1) {
            digest += " " + std::to_string(signal);
        }
    }
    unsigned long sum = 0;
    for (char** entry = environ; entry && *entry; ++entry) {
        for (const char* c = *entry; *c; ++c) {
            sum = sum * 31 + static_cast<unsigned char>(*c);
        }
    }
    digest += " environment " + std::to_string(sum);
    return digest;
}

#endif
