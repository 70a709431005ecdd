// Brushed-metal background textures that tile seamlessly in both directions.
#ifndef MP2M_ARTWORK_METAL_TEXTURE_H
#define MP2M_ARTWORK_METAL_TEXTURE_H

#include <QImage>
#include <QSize>

struct MetalTone {
    int grey;      // mean grey level of the sheet
    int rowSpread; // how much single brush lines differ from their neighbours
    int streak;    // strength of the long streaks along a line
    int grain;     // fine per-pixel grain
};

QImage brushedMetal(QSize size, const MetalTone& tone, quint32 seed);

#endif
