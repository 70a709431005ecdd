// What a Qt application changes in its process that a host can see: the C locale of every
// category (QCoreApplication calls setlocale(LC_ALL, "")), the signal dispositions and
// mask, and the environment. Captured before the module's own application is made and
// restored once it is destroyed, so that a host's printf("%.1f") and strtod() behave as
// before the call.
#ifndef MP2M_PROCESS_STATE_H
#define MP2M_PROCESS_STATE_H

#include <csignal>
#include <string>
#include <vector>

namespace host {

class ProcessState {
public:
    static ProcessState capture();
    void restore() const;

private:
    struct Category {
        int id;
        std::string locale;
    };
    std::vector<Category> locales;
    std::vector<std::pair<int, struct sigaction>> signalActions;
    sigset_t signalMask{};
    std::vector<std::string> environment;
};

} // namespace host

#endif
