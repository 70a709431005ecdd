// Whether a Qt application can be created in this process without Qt aborting it.
#ifndef MP2M_DISPLAY_AVAILABILITY_H
#define MP2M_DISPLAY_AVAILABILITY_H

#include <string>

struct xcb_connection_t;

namespace host {

// The answer of one check. An X server that answered is held connected until release(),
// to be called once the application has made its own connection: an X server with no
// other client resets when its last one leaves, and refuses connections meanwhile.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool available() const { return answered; }
    void release();

private:
    bool answered = false;
    xcb_connection_t* heldConnection = nullptr;
};

// Exposed for tests: whether the Wayland platform plugin is installed in a plugin folder
// Qt searches and the compositor's socket (WAYLAND_DISPLAY in XDG_RUNTIME_DIR, or a path)
// accepts a connection.
bool waylandAnswers();
bool waylandSocketAccepts(const std::string& socketPath);
std::string waylandSocketPath();

} // namespace host

#endif
