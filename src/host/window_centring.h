// Placing the dialog over a host window given as a Windows-style rectangle.
#ifndef MP2M_WINDOW_CENTRING_H
#define MP2M_WINDOW_CENTRING_H

#include <QPoint>
#include <QSize>

namespace host {

// Screen coordinates; right and bottom lie one past the window's last pixel.
struct HostRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Each halving truncates toward zero on its own, so odd sizes and negative
// coordinates land where hosts of the Windows build expect them.
inline QPoint centredPosition(const HostRect& host, const QSize& dialog) {
    return QPoint((host.left + host.right) / 2 - dialog.width() / 2,
                  (host.top + host.bottom) / 2 - dialog.height() / 2);
}

} // namespace host

#endif
