// The scale the artwork is drawn at: 1 for the pictures as the form sizes them, 2 for
// their sharp forms on screens of 1.5 and more device pixels per pixel ("name@2x.png").
#ifndef MP2M_ARTWORK_SCALE_H
#define MP2M_ARTWORK_SCALE_H

#include <QImage>
#include <QPainter>

inline int& artworkScale() {
    static int scale = 1;
    return scale;
}

// A transparent picture of the given size in pixels of the form, at the current scale.
inline QImage scaledCanvas(int width, int height) {
    QImage image(width * artworkScale(), height * artworkScale(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Painting coordinates stay those of the form.
inline void scalePainter(QPainter& painter) {
    painter.scale(artworkScale(), artworkScale());
}

#endif
