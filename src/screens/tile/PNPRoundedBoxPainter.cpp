#include "PNPRoundedBoxPainter.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Few looks are drawn (the tiles' boxes, chips and pictures): more than this means something is off, and
// the pictures are made again.
constexpr qsizetype maxCachedCorners = 128;

bool isWhole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// The box by its outline: filled, then the ring between the outline and the outline inset by the border's
// width filled over it (filling costs a fraction of stroking).
void drawOutline(QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill,
    const QColor &border, qreal width)
{
    if (fill.alpha() > 0) {
        QPainterPath outline;
        outline.addRoundedRect(rect, radius, radius);
        painter->fillPath(outline, fill);
    }
    if (!border.isValid() || border.alpha() == 0 || width <= 0)
        return;
    const qreal innerRadius = qMax<qreal>(0, radius - width);
    QPainterPath ring; // the default odd-even rule leaves the inner outline out
    ring.addRoundedRect(rect, radius, radius);
    ring.addRoundedRect(rect.adjusted(width, width, -width, -width), innerRadius, innerRadius);
    painter->fillPath(ring, border);
}

struct CornersKey {
    int radius; // device pixels, as the border's width
    int borderWidth;
    QRgb fill;
    QRgb border;
    bool operator==(const CornersKey &other) const = default;
};

size_t qHash(const CornersKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.radius, key.borderWidth, key.fill, key.border);
}

// A box of twice the radius, whose quarters are the corners. Painting may run on the render threads of
// several windows: each keeps its own pictures.
const QImage &corners(const CornersKey &key)
{
    thread_local QHash<CornersKey, QImage> cache;
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    if (cache.size() >= maxCachedCorners)
        cache.clear();
    QImage image(2 * key.radius, 2 * key.radius, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawOutline(&painter, QRectF(image.rect()), key.radius, QColor::fromRgba(key.fill),
        QColor::fromRgba(key.border), key.borderWidth);
    painter.end();
    return *cache.insert(key, image);
}
} // namespace

void PNPRoundedBoxPainter::draw(QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill,
    const QColor &border, qreal borderWidth)
{
    // Device pixels are the world's coordinates scaled (as a painted item scales for the screen), on a
    // device of its own pixels.
    const QTransform transform = painter->worldTransform();
    const qreal scale = transform.m11();
    const QRectF device = transform.mapRect(rect);
    const qreal deviceRadius = radius * scale;
    const bool bordered = border.isValid() && border.alpha() > 0;
    const qreal deviceBorder = bordered ? borderWidth * scale : 0;
    if (painter->deviceTransform() != transform || painter->device()->devicePixelRatio() != 1
        || transform.type() > QTransform::TxScale || transform.m22() != scale || !isWhole(device.x())
        || !isWhole(device.y()) || !isWhole(device.width()) || !isWhole(device.height())
        || !isWhole(deviceRadius) || !isWhole(deviceBorder) || deviceRadius < deviceBorder
        || 2 * deviceRadius > qMin(device.width(), device.height()))
        return drawOutline(painter, rect, radius, fill, border, borderWidth);

    const int r = int(std::round(deviceRadius));
    const int b = int(std::round(deviceBorder));
    const QRect box = device.toRect();
    painter->save();
    painter->resetTransform();
    if (r > 0) {
        const QImage &picture = corners({ r, b, fill.rgba(), bordered ? border.rgba() : 0 });
        painter->drawImage(QPoint(box.left(), box.top()), picture, QRect(0, 0, r, r));
        painter->drawImage(QPoint(box.right() + 1 - r, box.top()), picture, QRect(r, 0, r, r));
        painter->drawImage(QPoint(box.left(), box.bottom() + 1 - r), picture, QRect(0, r, r, r));
        painter->drawImage(QPoint(box.right() + 1 - r, box.bottom() + 1 - r), picture, QRect(r, r, r, r));
    }
    // The inside between the corners: a column the box's height and the two sides between the corners.
    const QRect middle(box.left() + r, box.top(), box.width() - 2 * r, box.height());
    const QRect left(box.left(), box.top() + r, r, box.height() - 2 * r);
    const QRect right(box.right() + 1 - r, box.top() + r, r, box.height() - 2 * r);
    if (fill.alpha() > 0)
        for (const QRect &part : { middle, left, right })
            if (!part.isEmpty())
                painter->fillRect(part, fill);
    if (b > 0) {
        const QRect lines[] = {
            { middle.left(), box.top(), middle.width(), b }, // top
            { middle.left(), box.bottom() + 1 - b, middle.width(), b }, // bottom
            { box.left(), left.top(), b, left.height() }, // left
            { box.right() + 1 - b, right.top(), b, right.height() }, // right
        };
        for (const QRect &line : lines)
            if (!line.isEmpty())
                painter->fillRect(line, border);
    }
    painter->restore();
}
