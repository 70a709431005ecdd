// The dialog's own pictures stored ready to draw, so that opening the dialog decodes
// nothing: "MP2MARGB", width and height as 32-bit little-endian numbers, then the rows
// top to bottom, each pixel a 32-bit little-endian premultiplied 0xAARRGGBB, which is
// QImage::Format_ARGB32_Premultiplied on a little-endian machine. The artwork generator
// writes them from the committed PNGs; the PNGs stay for the style sheets.
#ifndef MP2M_PAGES_RAW_PICTURE_H
#define MP2M_PAGES_RAW_PICTURE_H

#include <QByteArray>
#include <QImage>
#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace rawpicture {

constexpr char magic[8] = {'M', 'P', '2', 'M', 'A', 'R', 'G', 'B'};
constexpr qsizetype headerSize = 16;
constexpr quint32 largestSide = 4096;
constexpr bool hostOrder = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

inline QByteArray encode(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray out(headerSize, '\0');
    std::memcpy(out.data(), magic, sizeof magic);
    qToLittleEndian<quint32>(quint32(pixels.width()), out.data() + 8);
    qToLittleEndian<quint32>(quint32(pixels.height()), out.data() + 12);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            char pixel[4];
            qToLittleEndian<quint32>(row[x], pixel);
            out.append(pixel, 4);
        }
    }
    return out;
}

// The picture in data, drawn from data itself where its rows are aligned as QImage needs
// (data must then outlive it, as compiled-in resources do); a null image when data is
// not a whole raw picture or this machine is not little-endian.
inline QImage decode(const uchar* data, qsizetype size) {
    if (!hostOrder || data == nullptr || size < headerSize ||
        std::memcmp(data, magic, sizeof magic) != 0) {
        return {};
    }
    const quint32 width = qFromLittleEndian<quint32>(data + 8);
    const quint32 height = qFromLittleEndian<quint32>(data + 12);
    if (width == 0 || height == 0 || width > largestSide || height > largestSide ||
        size != headerSize + qsizetype(width) * height * 4) {
        return {};
    }
    const uchar* pixels = data + headerSize;
    const int bytesPerLine = int(width) * 4;
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
        return QImage(pixels, int(width), int(height), bytesPerLine,
                      QImage::Format_ARGB32_Premultiplied);
    }
    QImage copy(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < int(height); ++y) {
        std::memcpy(copy.scanLine(y), pixels + qsizetype(y) * bytesPerLine, size_t(bytesPerLine));
    }
    return copy;
}

} // namespace rawpicture

#endif
