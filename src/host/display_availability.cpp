#include "display_availability.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts the process when the X server it is told to use does not answer.
bool xServerAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool xcbChosen = platform && std::strncmp(platform, "xcb", 3) == 0;
    if (platform && *platform && !xcbChosen)
        return true; // offscreen, minimal, wayland...: that platform's own business
    if (isSet("DISPLAY") && xServerAnswers())
        return true;
    return !xcbChosen && isSet("WAYLAND_DISPLAY");
}
