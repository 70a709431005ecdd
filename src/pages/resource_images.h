// The dialog's own pictures, read from its resources once per process.
#ifndef MP2M_PAGES_RESOURCE_IMAGES_H
#define MP2M_PAGES_RESOURCE_IMAGES_H

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The PNG at a resource path (":/dlg_mp2m/..."); a null image when there is none. Its
// ready-to-draw form beside it (".argb", see raw_picture.h) is used where there is one;
// read once, later dialogs of the process reuse it.
QImage resourceImage(const QString& path);
// The same as a pixmap, for icons and labels; needs the GUI application. On a screen
// with more than one device pixel per pixel it is the picture's @2x form where there is
// one, marked with its device pixel ratio so that it is drawn at the same size.
QPixmap resourcePixmap(const QString& path);
// The picture as an icon: its form-sized pixmap and, on such screens, its @2x form.
QIcon resourceIcon(const QString& path);
// Adds both forms of the picture to an icon, for the given state.
void addResourcePixmaps(QIcon& icon, const QString& path, QIcon::Mode mode, QIcon::State state);

#endif
