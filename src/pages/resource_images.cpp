#include "resource_images.h"

#include "raw_picture.h"

#include <QHash>
#include <QImageReader>
#include <QResource>

namespace {

// The ready-to-draw form of a PNG of the resources, when there is one.
QImage rawImage(const QString& path) {
    if (!path.endsWith(QLatin1String(".png"))) {
        return {};
    }
    const QResource raw(path.chopped(4) + QLatin1String(".argb"));
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return rawpicture::decode(raw.data(), raw.size());
}

QImage decodedImage(const QString& path) {
    // Our pictures are PNG files: named as such, the reader neither probes the
    // image-format plugins of the system (loading each one) nor sniffs the bytes.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // Kept premultiplied, the form a pixmap with alpha holds: a pixmap made from it
    // shares its pixels instead of converting a copy on every open.
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage resourceImage(const QString& path) {
    // Images, not pixmaps, outlive a dialog: a pixmap needs the GUI application that
    // the module's own-application mode ends after each call.
    static QHash<QString, QImage> known;
    const auto found = known.constFind(path);
    if (found != known.constEnd()) {
        return *found;
    }
    QImage image = rawImage(path);
    if (image.isNull()) {
        image = decodedImage(path);
    }
    known.insert(path, image);
    return image;
}

QPixmap resourcePixmap(const QString& path) {
    return QPixmap::fromImage(resourceImage(path));
}
