#include "process_state.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <set>

// The process environment, which POSIX declares for the program to provide.
extern char** environ;

namespace host {

namespace {

// Every category glibc has, LC_ALL aside: restoring them one by one also restores a
// mixed locale (LC_NUMERIC=C with LANG=de_DE.UTF-8) that LC_ALL could not name.
constexpr int categories[] = {
    LC_CTYPE, LC_NUMERIC, LC_TIME,    LC_COLLATE,   LC_MONETARY,    LC_MESSAGES,
#ifdef LC_PAPER
    LC_PAPER, LC_NAME,    LC_ADDRESS, LC_TELEPHONE, LC_MEASUREMENT, LC_IDENTIFICATION,
#endif
};

std::string nameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

} // namespace

ProcessState ProcessState::capture() {
    ProcessState state;
    for (int category : categories) {
        if (const char* locale = std::setlocale(category, nullptr)) {
            state.locales.push_back({category, locale});
        }
    }
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction action {};
        if (signal != SIGKILL && signal != SIGSTOP && sigaction(signal, nullptr, &action) == 0) {
            state.signalActions.emplace_back(signal, action);
        }
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &state.signalMask);
    for (char** entry = environ; entry && *entry; ++entry) {
        state.environment.emplace_back(*entry);
    }
    return state;
}

void ProcessState::restore() const {
    for (const Category& category : locales) {
        const char* now = std::setlocale(category.id, nullptr);
        if (!now || category.locale != now) {
            std::setlocale(category.id, category.locale.c_str());
        }
    }
    for (const auto& [signal, action] : signalActions) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 &&
            (now.sa_handler != action.sa_handler || now.sa_flags != action.sa_flags)) {
            sigaction(signal, &action, nullptr);
        }
    }
    pthread_sigmask(SIG_SETMASK, &signalMask, nullptr);

    // Variables the application set or removed go back; only changed ones are touched.
    std::set<std::string> before;
    for (const std::string& entry : environment) {
        before.insert(nameOf(entry));
        const std::string name = nameOf(entry);
        const char* now = std::getenv(name.c_str());
        const std::string value =
            entry.substr(name.size() + 1 <= entry.size() ? name.size() + 1 : entry.size());
        if (!now || value != now) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    std::vector<std::string> added;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string name = nameOf(*entry);
        if (!before.count(name)) {
            added.push_back(name);
        }
    }
    for (const std::string& name : added) {
        unsetenv(name.c_str());
    }
}

} // namespace host
