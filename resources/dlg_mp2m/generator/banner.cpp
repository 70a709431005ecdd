#include "banner.h"

#include "artwork_scale.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

constexpr int bannerWidth = 382;
constexpr int bannerHeight = 75;

const QColor videoColour(0x4f, 0xc3, 0xf7);
const QColor audioColour(0xff, 0xb7, 0x4d);
const QColor dataColour(0x8b, 0xd3, 0x8e);

void drawBackground(QPainter& painter) {
    QLinearGradient base(0, 0, bannerWidth, 0);
    base.setColorAt(0, QColor(0x0c, 0x21, 0x3b));
    base.setColorAt(1, QColor(0x1c, 0x4c, 0x7c));
    painter.fillRect(0, 0, bannerWidth, bannerHeight, base);

    QLinearGradient gloss(0, 0, 0, bannerHeight);
    gloss.setColorAt(0, QColor(255, 255, 255, 34));
    gloss.setColorAt(0.5, QColor(255, 255, 255, 6));
    gloss.setColorAt(0.51, QColor(255, 255, 255, 0));
    painter.fillRect(0, 0, bannerWidth, bannerHeight, gloss);
}

void drawPacket(QPainter& painter, qreal x, qreal centreY, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(x, centreY - 3.5, 10, 7), 2, 2);
}

// Three elementary streams flow in from the left and leave as one interleaved stream.
void drawMultiplexMotif(QPainter& painter) {
    const std::array<QColor, 3> colours{videoColour, audioColour, dataColour};
    const std::array<qreal, 3> lanes{22, 37.5, 53};
    const qreal mergedY = 37.5;

    for (size_t lane = 0; lane < lanes.size(); ++lane) {
        for (int packet = 0; packet < 3; ++packet)
            drawPacket(painter, 16 + packet * 14, lanes[lane], colours[lane]);
        QPainterPath path;
        path.moveTo(58, lanes[lane]);
        path.cubicTo(80, lanes[lane], 82, mergedY, 102, mergedY);
        QColor line = colours[lane];
        line.setAlpha(190);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(line, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }

    const std::array<int, 5> interleaving{0, 1, 0, 2, 0};
    for (size_t slot = 0; slot < interleaving.size(); ++slot)
        drawPacket(painter, 106 + qreal(slot) * 12.5, mergedY, colours[size_t(interleaving[slot])]);
}

void drawTitle(QPainter& painter) {
    const qreal left = 186;
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(left - 12.5, 14), QPointF(left - 12.5, 61));

    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPixelSize(27);
    heading.setBold(true);
    QFont subheading(QStringLiteral("DejaVu Sans"));
    subheading.setPixelSize(19);
    subheading.setLetterSpacing(QFont::PercentageSpacing, 104);

    painter.setFont(heading);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(left, 36), QStringLiteral("MPEG-1/2"));
    painter.setFont(subheading);
    painter.setPen(QColor(0xc9, 0xe2, 0xf7));
    painter.drawText(QPointF(left + 1, 59), QStringLiteral("Multiplexer"));
}

} // namespace

QImage titleBanner() {
    QImage image = scaledCanvas(bannerWidth, bannerHeight);
    QPainter painter(&image);
    scalePainter(painter);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawBackground(painter);
    drawMultiplexMotif(painter);
    drawTitle(painter);
    return image;
}
