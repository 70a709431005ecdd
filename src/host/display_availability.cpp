#include "display_availability.h"

#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace host {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts the process when the X server it is told to use does not answer.
xcb_connection_t* connectToXServer() {
    if (!isSet("DISPLAY")) {
        return nullptr;
    }
    // A server whose last client has just left is resetting and refuses connections for a
    // moment, longer on a busy machine: up to a second of tries before it counts as absent.
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (attempt > 0) {
            usleep(25000);
        }
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) {
            return connection;
        }
        xcb_disconnect(connection);
    }
    return nullptr;
}

// Folders in which Qt looks for platform plugins: QT_PLUGIN_PATH first, then its own.
QStringList pluginFolders() {
    QStringList folders;
    if (const char* extra = std::getenv("QT_PLUGIN_PATH")) {
        folders = QString::fromLocal8Bit(extra).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    if (const char* extra = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders.prepend(QString::fromLocal8Bit(extra) + QStringLiteral("/.."));
    }
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    return folders;
}

bool waylandPluginInstalled() {
    for (const QString& folder : pluginFolders()) {
        const QDir platforms(folder + QStringLiteral("/platforms"));
        if (!platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty()) {
            return true;
        }
    }
    return false;
}

bool platformAnswers(const QString& name, xcb_connection_t*& held) {
    if (name == QLatin1String("xcb")) {
        if (!held) {
            held = connectToXServer();
        }
        return held != nullptr;
    }
    if (name.startsWith(QLatin1String("wayland"))) {
        return waylandAnswers();
    }
    return true; // offscreen, minimal, vnc...: that platform's own business
}

} // namespace

std::string waylandSocketPath() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) {
        return {};
    }
    if (display[0] == '/') {
        return display;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) {
        return {};
    }
    return std::string(runtime) + "/" + display;
}

bool waylandSocketAccepts(const std::string& socketPath) {
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return accepted;
}

bool waylandAnswers() {
    return waylandPluginInstalled() && waylandSocketAccepts(waylandSocketPath());
}

DisplayCheck::DisplayCheck() {
    // Qt tries the platforms of QT_QPA_PLATFORM in order ("wayland;xcb"); without one,
    // Wayland in a Wayland session where its plugin is installed, else X11.
    QStringList platforms;
    if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen) {
        for (const QString& entry : QString::fromLocal8Bit(chosen).split(QLatin1Char(';'))) {
            platforms.append(entry.section(QLatin1Char(':'), 0, 0).trimmed());
        }
    } else if (const char* session = std::getenv("XDG_SESSION_TYPE");
               session && std::strcmp(session, "x11") == 0) {
        platforms = {QStringLiteral("xcb")}; // Qt keeps to X11 in an X11 session
    } else {
        platforms = {QStringLiteral("wayland"), QStringLiteral("xcb")};
    }
    for (const QString& platform : platforms) {
        if (platform.isEmpty()) {
            continue;
        }
        if (platformAnswers(platform, heldConnection)) {
            answered = true;
            break;
        }
    }
}

DisplayCheck::~DisplayCheck() {
    release();
}

void DisplayCheck::release() {
    if (heldConnection) {
        xcb_disconnect(heldConnection);
        heldConnection = nullptr;
    }
}

} // namespace host
