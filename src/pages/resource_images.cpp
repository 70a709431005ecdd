#include "resource_images.h"

#include <QHash>
#include <QImageReader>

QImage resourceImage(const QString& path) {
    // Images, not pixmaps, outlive a dialog: a pixmap needs the GUI application that
    // the module's own-application mode ends after each call.
    static QHash<QString, QImage> decoded;
    const auto known = decoded.constFind(path);
    if (known != decoded.constEnd()) {
        return *known;
    }
    // The pictures are PNG files of our own: named as such, the reader neither probes
    // the image-format plugins of the system (loading each one) nor sniffs the bytes.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // Kept premultiplied, the form a pixmap with alpha holds: a pixmap made from it
    // shares its pixels instead of converting a copy on every open.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    decoded.insert(path, image);
    return image;
}

QPixmap resourcePixmap(const QString& path) {
    return QPixmap::fromImage(resourceImage(path));
}
