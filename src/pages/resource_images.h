// The dialog's own pictures, read from its resources once per process.
#ifndef MP2M_PAGES_RESOURCE_IMAGES_H
#define MP2M_PAGES_RESOURCE_IMAGES_H

#include <QImage>
#include <QPixmap>
#include <QString>

// The PNG at a resource path (":/dlg_mp2m/..."); a null image when there is none. Its
// ready-to-draw form beside it (".argb", see raw_picture.h) is used where there is one;
// read once, later dialogs of the process reuse it.
QImage resourceImage(const QString& path);
// The same as a pixmap, for icons and labels; needs the GUI application.
QPixmap resourcePixmap(const QString& path);

#endif
