// Another X client's window standing in as the dialog's parent: the dialog becomes
// its transient and, while shown, the host window takes no pointer input.
#ifndef MP2M_X11_FOREIGN_PARENT_H
#define MP2M_X11_FOREIGN_PARENT_H

#include "window_centring.h"

#include <QObject>

#include <cstdint>
#include <memory>

class QWidget;
class QWindow;
struct xcb_connection_t;

namespace host {

class X11ForeignParent : public QObject {
public:
    // Null where the platform has no foreign windows or windowId names no window.
    static std::unique_ptr<X11ForeignParent> wrap(uintptr_t windowId);
    ~X11ForeignParent() override;

    // The host window in root coordinates.
    const HostRect& rect() const { return hostRect; }
    // Makes the dialog transient for the host window and guards the host while it shows.
    void adopt(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    X11ForeignParent(xcb_connection_t* connection, uint32_t windowId, const HostRect& rect);
    void shieldHost();
    void releaseHost();

    xcb_connection_t* connection;
    uint32_t hostWindow;
    HostRect hostRect;
    QWindow* foreignWindow = nullptr;
    uint32_t shield = 0;
    uint32_t focusBefore = 0;
    bool shielded = false;
};

} // namespace host

#endif
