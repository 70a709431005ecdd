#include "x11_foreign_parent.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace host {

namespace {

template <typename Reply> struct ReplyDeleter {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, ReplyDeleter<Reply>>;

std::optional<HostRect> readHostRect(xcb_connection_t* connection, xcb_window_t window) {
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry) {
        return std::nullopt;
    }
    ReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr));
    if (!origin) {
        return std::nullopt;
    }
    return HostRect{origin->dst_x, origin->dst_y, origin->dst_x + geometry->width,
                    origin->dst_y + geometry->height};
}

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::unique_ptr<X11ForeignParent> X11ForeignParent::wrap(uintptr_t windowId) {
    xcb_connection_t* connection = x11Connection();
    if (!connection || windowId == 0 || windowId > UINT32_MAX) {
        return nullptr;
    }
    const auto window = static_cast<xcb_window_t>(windowId);
    const std::optional<HostRect> rect = readHostRect(connection, window);
    if (!rect) {
        return nullptr;
    }
    std::unique_ptr<X11ForeignParent> parent(new X11ForeignParent(connection, window, *rect));
    parent->foreignWindow = QWindow::fromWinId(window);
    if (!parent->foreignWindow) {
        return nullptr;
    }
    return parent;
}

X11ForeignParent::X11ForeignParent(xcb_connection_t* connection, uint32_t windowId,
                                   const HostRect& rect)
    : connection(connection), hostWindow(windowId), hostRect(rect) {}

X11ForeignParent::~X11ForeignParent() {
    releaseHost();
    if (shield) {
        xcb_destroy_window(connection, shield);
    }
    xcb_flush(connection);
    delete foreignWindow;
}

void X11ForeignParent::adopt(QWidget* dialog) {
    dialog->winId(); // the dialog needs its native window before it can be a transient
    dialog->windowHandle()->setTransientParent(foreignWindow);
    dialog->installEventFilter(this);

    // An input-only child over the whole host window that lets no pointer event
    // through to the host; created now, mapped only while the dialog shows.
    shield = xcb_generate_id(connection);
    const uint32_t pointerEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, shield, hostWindow, 0, 0,
                      static_cast<uint16_t>(hostRect.right - hostRect.left),
                      static_cast<uint16_t>(hostRect.bottom - hostRect.top), 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_DONT_PROPAGATE,
                      &pointerEvents);
    xcb_flush(connection);
}

bool X11ForeignParent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        shieldHost();
    } else if (event->type() == QEvent::Hide) {
        releaseHost();
    }
    return QObject::eventFilter(watched, event);
}

void X11ForeignParent::shieldHost() {
    if (!shield) {
        return;
    }
    ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    focusBefore = focus ? focus->focus : 0;
    const uint32_t onTop = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, shield, XCB_CONFIG_WINDOW_STACK_MODE, &onTop);
    xcb_map_window(connection, shield);
    xcb_flush(connection);
    shielded = true;
}

namespace {

bool setFocus(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
    std::free(error);
    return error == nullptr;
}

} // namespace

// Hands the keyboard back to the window that had it, or else to the host window.
void X11ForeignParent::releaseHost() {
    if (!shielded) {
        return;
    }
    shielded = false;
    xcb_unmap_window(connection, shield);
    const bool realWindow = focusBefore != XCB_NONE && focusBefore != XCB_INPUT_FOCUS_POINTER_ROOT;
    // The window that had the focus may be gone or unmapped by now.
    if (!realWindow || !setFocus(connection, focusBefore)) {
        setFocus(connection, hostWindow);
    }
    xcb_flush(connection);
}

} // namespace host
