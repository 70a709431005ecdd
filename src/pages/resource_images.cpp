#include "resource_images.h"

#include "raw_picture.h"

#include <QGuiApplication>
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

namespace {

// The sharp form is only read where a screen can show it, so that the first open on
// an ordinary screen reads what it always did.
bool sharpScreens() {
    return qApp && qApp->devicePixelRatio() > 1.0;
}

QString sharpPath(const QString& path) {
    return path.endsWith(QLatin1String(".png")) ? path.chopped(4) + QLatin1String("@2x.png")
                                                : QString();
}

QPixmap sharpPixmap(const QString& path) {
    const QString sharp = sharpPath(path);
    if (sharp.isEmpty()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(resourceImage(sharp));
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

} // namespace

QPixmap resourcePixmap(const QString& path) {
    if (sharpScreens()) {
        QPixmap sharp = sharpPixmap(path);
        if (!sharp.isNull()) {
            return sharp;
        }
    }
    return QPixmap::fromImage(resourceImage(path));
}

void addResourcePixmaps(QIcon& icon, const QString& path, QIcon::Mode mode, QIcon::State state) {
    icon.addPixmap(QPixmap::fromImage(resourceImage(path)), mode, state);
    if (sharpScreens()) {
        const QPixmap sharp = sharpPixmap(path);
        if (!sharp.isNull()) {
            icon.addPixmap(sharp, mode, state);
        }
    }
}

QIcon resourceIcon(const QString& path) {
    QIcon icon;
    addResourcePixmaps(icon, path, QIcon::Normal, QIcon::Off);
    return icon;
}
