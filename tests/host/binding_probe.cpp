// Binds the companion libraries the way a dialog call does and reports what it got.
// Actions, in order: "bind", "release", "remove PATH".
#include "host/companion_binding.h"
#include "loaded_objects.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

using namespace host;

namespace {

void printDebugLine(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg) {
        return;
    }
    QByteArray text = message.toUtf8();
    text.replace("\n", "\\n");
    std::printf("debug: %s\n", text.constData());
}

void printMapped() {
    std::printf("mapped:");
    for (const std::string& path : loadedObjects("ov_")) {
        std::printf(" %s", path.substr(path.rfind('/') + 1).c_str());
    }
    std::printf("\n");
}

void printBinding() {
    MuxerSettings settings;
    std::memset(&settings, 0xA5, sizeof settings);
    muxDefaults(&settings, 3);
    std::printf("defaults: %s\n", settings.mplex_type == 103 ? "library"
                                  : settings.mplex_type == 0 ? "local"
                                                             : "other");
    const int32_t check = muxCheckSettings(nullptr, &settings, 0, 0);
    std::printf("check: %s\n", check == 7 ? "library" : check == 0 ? "local" : "other");
    std::printf("fallbacks: %s\n",
                muxDefaults == localMuxDefaults && muxCheckSettings == localMuxCheckSettings
                    ? "both"
                    : "none");
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(printDebugLine);
    for (int i = 1; i < argc; ++i) {
        const char* action = argv[i];
        if (std::strcmp(action, "bind") == 0) {
            bindCompanionLibraries();
            printBinding();
            printMapped();
        } else if (std::strcmp(action, "release") == 0) {
            releaseCompanionLibraries();
            std::printf("released: %s\n", !muxerLibrary && !streamInfoLibrary ? "yes" : "no");
            printMapped();
        } else if (std::strcmp(action, "remove") == 0 && i + 1 < argc) {
            std::remove(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown action %s\n", action);
            return 2;
        }
        std::fflush(stdout);
    }
    return 0;
}
