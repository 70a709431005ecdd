#include "button_icons.h"

#include "artwork_scale.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

constexpr int iconSize = 32;

QImage transparentImage(int width, int height) {
    return scaledCanvas(width, height);
}

void prepare(QPainter& painter) {
    scalePainter(painter);
    painter.setRenderHint(QPainter::Antialiasing);
}

// A stroke with a darker rim: drawn wide in the rim colour, then narrower on top.
void rimmedStroke(QPainter& painter, const QPainterPath& path, const QColor& rim,
                  const QBrush& fill, qreal width) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rim, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

QLinearGradient vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Mid grey with a light rim, so the arrow reads on a pale button and on the dark band
// of the metal gradient alike.
QImage triangle(int width, int height, const QPolygonF& corners) {
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    prepare(painter);
    painter.setPen(QPen(QColor(255, 255, 255, 190), 0.9));
    painter.setBrush(QColor(0x5f, 0x60, 0x64));
    painter.drawPolygon(corners);
    return image;
}

} // namespace

QImage okIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);
    QPainterPath tick;
    tick.moveTo(6.5, 17);
    tick.lineTo(13, 23.5);
    tick.lineTo(25.5, 8.5);
    rimmedStroke(painter, tick, QColor(0x1d, 0x5e, 0x20),
                 vertical(8, 24, QColor(0x7b, 0xdc, 0x6a), QColor(0x2e, 0x9a, 0x34)), 5.0);
    return image;
}

QImage cancelIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);
    QRadialGradient disc(QPointF(13, 11), 17);
    disc.setColorAt(0, QColor(0xf2, 0x6d, 0x64));
    disc.setColorAt(1, QColor(0xb8, 0x1c, 0x1c));
    painter.setPen(QPen(QColor(0x7e, 0x12, 0x12), 1.2));
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    painter.setPen(QPen(Qt::white, 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(11, 11), QPointF(21, 21));
    painter.drawLine(QPointF(21, 11), QPointF(11, 21));
    return image;
}

QImage loadIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);
    const QColor rim(0x8a, 0x5f, 0x12);

    QPainterPath back;
    back.moveTo(3.5, 26.5);
    back.lineTo(3.5, 7.5);
    back.quadTo(3.5, 6, 5, 6);
    back.lineTo(11, 6);
    back.lineTo(13.5, 8.5);
    back.lineTo(25, 8.5);
    back.quadTo(26.5, 8.5, 26.5, 10);
    back.lineTo(26.5, 26.5);
    back.closeSubpath();
    painter.setPen(QPen(rim, 1.0));
    painter.setBrush(vertical(6, 26, QColor(0xe3, 0xad, 0x3c), QColor(0xc2, 0x86, 0x1f)));
    painter.drawPath(back);

    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0.8));
    painter.setBrush(QColor(0xfb, 0xfb, 0xf8));
    painter.drawRect(QRectF(7.5, 10.5, 16, 10));

    QPolygonF flap;
    flap << QPointF(3.5, 26.5) << QPointF(8, 14.5) << QPointF(30.5, 14.5) << QPointF(26.5, 26.5);
    painter.setPen(QPen(rim, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(vertical(14.5, 26.5, QColor(0xff, 0xdc, 0x74), QColor(0xee, 0xb8, 0x40)));
    painter.drawPolygon(flap);
    return image;
}

QImage saveIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);

    QPainterPath body;
    body.moveTo(5.5, 4.5);
    body.lineTo(24, 4.5);
    body.lineTo(27.5, 8);
    body.lineTo(27.5, 26);
    body.quadTo(27.5, 27.5, 26, 27.5);
    body.lineTo(6, 27.5);
    body.quadTo(4.5, 27.5, 4.5, 26);
    body.lineTo(4.5, 5.5);
    body.quadTo(4.5, 4.5, 5.5, 4.5);
    painter.setPen(QPen(QColor(0x17, 0x30, 0x59), 1.0));
    painter.setBrush(vertical(4, 28, QColor(0x4a, 0x7f, 0xc4), QColor(0x24, 0x4b, 0x86)));
    painter.drawPath(body);

    painter.setPen(QPen(QColor(0x6e, 0x72, 0x78), 0.8));
    painter.setBrush(vertical(5, 13, QColor(0xe8, 0xea, 0xee), QColor(0xa9, 0xad, 0xb4)));
    painter.drawRect(QRectF(9.5, 4.5, 13, 8.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2c, 0x3e, 0x5c));
    painter.drawRect(QRectF(18, 6, 2.5, 5.5));

    painter.setPen(QPen(QColor(0x9a, 0xa4, 0xb2), 0.8));
    painter.setBrush(QColor(0xf7, 0xf8, 0xfa));
    painter.drawRoundedRect(QRectF(8.5, 16.5, 15, 11), 1, 1);
    painter.setPen(QPen(QColor(0xb9, 0xc4, 0xd4), 1.0));
    for (qreal y : {19.5, 22.5, 25.0})
        painter.drawLine(QPointF(10.5, y), QPointF(21.5, y));
    return image;
}

QImage restoreIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);

    // An arc over the top, running back against the clock, with its head at the left.
    const QPointF centre(17, 18);
    const qreal radius = 9;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal startDegrees = -50;
    const qreal endDegrees = 165;
    QPainterPath arc;
    arc.arcMoveTo(circle, startDegrees);
    arc.arcTo(circle, startDegrees, endDegrees - startDegrees);
    const QColor rim(0x17, 0x4a, 0x86);
    const QLinearGradient fill =
        vertical(8, 28, QColor(0x6c, 0xb4, 0xf0), QColor(0x25, 0x6f, 0xc2));
    rimmedStroke(painter, arc, rim, fill, 4.0);

    const qreal theta = qDegreesToRadians(endDegrees);
    const QPointF end(centre.x() + radius * std::cos(theta), centre.y() - radius * std::sin(theta));
    const QPointF along(-std::sin(theta), -std::cos(theta));
    const QPointF across(along.y(), -along.x());
    QPolygonF head;
    head << end + along * 7.0 << end + across * 6.5 - along * 1.0
         << end - across * 6.5 - along * 1.0;
    painter.setPen(QPen(rim, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPolygon(head);
    return image;
}

QImage sectionExpandedArrow() {
    return triangle(12, 8, QPolygonF() << QPointF(1, 1.5) << QPointF(11, 1.5) << QPointF(6, 7));
}

QImage sectionCollapsedArrow() {
    return triangle(8, 12, QPolygonF() << QPointF(1.5, 1) << QPointF(1.5, 11) << QPointF(7, 6));
}

namespace {

// Light with a dark rim: the small arrows of the metal skin sit on the metal gradient's
// dark band.
QImage metalArrow(int width, int height, const QPolygonF& corners) {
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    prepare(painter);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x32), 0.9));
    painter.setBrush(QColor(0xf4, 0xf4, 0xf6));
    painter.drawPolygon(corners);
    return image;
}

} // namespace

QImage spinDownArrow() {
    return metalArrow(7, 7,
                      QPolygonF() << QPointF(0.5, 1.5) << QPointF(6.5, 1.5) << QPointF(3.5, 5.5));
}

QImage spinUpArrow() {
    return metalArrow(7, 7,
                      QPolygonF() << QPointF(0.5, 5.5) << QPointF(6.5, 5.5) << QPointF(3.5, 1.5));
}

QImage comboDownArrow() {
    return metalArrow(9, 7,
                      QPolygonF() << QPointF(0.5, 1.5) << QPointF(8.5, 1.5) << QPointF(4.5, 6));
}

QImage applicationIcon() {
    QImage image = transparentImage(iconSize, iconSize);
    QPainter painter(&image);
    prepare(painter);
    const QRectF plate(1.5, 1.5, 29, 29);
    painter.setPen(QPen(QColor(0x0d, 0x2a, 0x4a), 1));
    painter.setBrush(
        vertical(plate.top(), plate.bottom(), QColor(0x2b, 0x6c, 0xb0), QColor(0x12, 0x33, 0x5c)));
    painter.drawRoundedRect(plate, 6, 6);
    // Video, audio and data packets on the left, one stream of them on the right.
    const QColor colours[] = {QColor(0x4f, 0xc3, 0xf7), QColor(0xff, 0xb7, 0x4d),
                              QColor(0x8b, 0xd3, 0x8e)};
    painter.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row) {
        painter.setBrush(colours[row]);
        painter.drawRoundedRect(QRectF(5, 7 + row * 6.5, 7, 4.5), 1.2, 1.2);
    }
    QPainterPath merge;
    for (int row = 0; row < 3; ++row) {
        merge.moveTo(12.5, 9.25 + row * 6.5);
        merge.cubicTo(16, 9.25 + row * 6.5, 15.5, 16, 19, 16);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(merge);
    painter.setPen(Qt::NoPen);
    for (int slot = 0; slot < 3; ++slot) {
        painter.setBrush(colours[slot]);
        painter.drawRoundedRect(QRectF(19.5 + slot * 3.2, 13.5, 2.6, 5), 0.8, 0.8);
    }
    return image;
}
