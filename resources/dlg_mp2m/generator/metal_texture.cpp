#include "metal_texture.h"

#include <QColor>
#include <QtMath>
#include <algorithm>
#include <random>
#include <vector>

namespace {

// Raw engine output only: the standard distributions differ between library versions,
// and the artwork must come out the same everywhere.
class Noise {
public:
    explicit Noise(quint32 seed) : engine(seed) {}
    double next() { return engine() / double(std::mt19937::max()) * 2.0 - 1.0; }

private:
    std::mt19937 engine;
};

// Box blur that wraps around, so the first and last samples stay neighbours and the
// texture tiles without a seam.
std::vector<double> wrappedBlur(const std::vector<double>& in, int radius) {
    const int n = int(in.size());
    std::vector<double> out(in.size());
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += in[size_t(((i + k) % n + n) % n)];
        out[size_t(i)] = sum / (2 * radius + 1);
    }
    return out;
}

void normalise(std::vector<double>& values) {
    double peak = 0;
    for (double v : values)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : values)
            v /= peak;
}

std::vector<double> noiseLine(Noise& noise, int length, int radius, int passes) {
    std::vector<double> line(static_cast<size_t>(length));
    for (double& v : line)
        v = noise.next();
    for (int pass = 0; pass < passes; ++pass)
        line = wrappedBlur(line, radius);
    normalise(line);
    return line;
}

} // namespace

QImage brushedMetal(QSize size, const MetalTone& tone, quint32 seed) {
    Noise noise(seed);
    QImage image(size, QImage::Format_ARGB32);
    const int width = size.width();
    const int height = size.height();

    // Neighbouring brush lines are related only slightly; a faint sheen runs once over
    // the height so it wraps as well.
    std::vector<double> rows = noiseLine(noise, height, 1, 1);
    for (int y = 0; y < height; ++y) {
        const std::vector<double> streaks = noiseLine(noise, width, 18, 2);
        const double sheen = 0.35 * std::cos(2 * M_PI * y / height);
        for (int x = 0; x < width; ++x) {
            const double level = tone.grey + tone.rowSpread * (rows[size_t(y)] + sheen) +
                                 tone.streak * streaks[size_t(x)] + tone.grain * noise.next();
            const int grey = std::clamp(qRound(level), 0, 255);
            image.setPixel(x, y, qRgba(grey, grey, std::min(255, grey + 3), 255));
        }
    }
    return image;
}
