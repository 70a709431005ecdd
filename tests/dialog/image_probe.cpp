/*
 * Searches a rendered image for given artwork by comparing exact colours. One search holds a fixed
 * patch of the rendering and tries each offset of the repeated artwork; the other moves a whole
 * sprite over the rendering. Both convert their images to a common 32-bit format first and leave
 * the alpha byte out of the comparison.
 */
#include "image_probe.h"

namespace {

constexpr int patchWidth = 24;
constexpr int patchHeight = 4;

QRgb tiledPixel(const QImage& image, int x, int y) {
    const int w = image.width();
    const int h = image.height();
    // The remainder keeps the sign in C++, hence the second step: for width 10, x = -3 gives -3,
    // then 7.
    return image.pixel(((x % w) + w) % w, ((y % h) + h) % h);
}

bool patchMatches(const QImage& rendered, QPoint at, const QImage& artwork, QPoint origin) {
    for (int dy = 0; dy < patchHeight; ++dy) {
        for (int dx = 0; dx < patchWidth; ++dx) {
            if ((rendered.pixel(at.x() + dx, at.y() + dy) & 0xffffff) !=
                (tiledPixel(artwork, origin.x() + dx, origin.y() + dy) & 0xffffff)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool showsArtwork(const QImage& rendered, QPoint at, const QImage& artwork) {
    const QImage plain = rendered.convertToFormat(QImage::Format_RGB32);
    const QImage art = artwork.convertToFormat(QImage::Format_RGB32);
    // A patch reaching over the edge is no match, which also keeps the pixel reads inside the
    // image.
    if (!plain.rect().contains(QRect(at, QSize(patchWidth, patchHeight)))) {
        return false;
    }
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            if (patchMatches(plain, at, art, QPoint(x, y))) {
                return true;
            }
        }
    }
    return false;
}

bool containsSprite(const QImage& rendered, const QImage& sprite) {
    const QImage plain = rendered.convertToFormat(QImage::Format_ARGB32);
    const QImage shape = sprite.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + shape.height() <= plain.height(); ++y) {
        for (int x = 0; x + shape.width() <= plain.width(); ++x) {
            bool all = true;
            for (int sy = 0; all && sy < shape.height(); ++sy) {
                for (int sx = 0; all && sx < shape.width(); ++sx) {
                    const QRgb want = shape.pixel(sx, sy);
                    // A pixel that is not fully opaque accepts any background.
                    all = qAlpha(want) < 255 ||
                          (plain.pixel(x + sx, y + sy) & 0xffffff) == (want & 0xffffff);
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}
