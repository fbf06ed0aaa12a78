// Rounded boxes drawn from their kept corners look as their outline filled would, at whole pixels and
// scaled for the screen, and boxes off the pixel grid are drawn by their outline.
#include "PNPRoundedBoxPainter.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <algorithm>

namespace {
// 80 by 60 in drawing units, multiplied by scale in pixels: scale 2 gives 160 by 120. The opaque
// fill gives translucent boxes the same backdrop in both images.
QImage canvas(qreal scale)
{
    QImage image(int(80 * scale), int(60 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 101, 163)); // the board's background
    return image;
}

// The box as an outline: filled, then its border ring filled over it.
QImage byOutline(qreal scale, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border)
{
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QPainterPath outline;
    outline.addRoundedRect(rect, radius, radius);
    painter.fillPath(outline, fill);
    // A fully transparent border is not drawn at all.
    if (border.alpha() > 0) {
        // The outer and inset outlines go into one path. Under QPainterPath's default odd-even
        // fill, only the one-unit band between them is painted.
        QPainterPath ring;
        ring.addRoundedRect(rect, radius, radius);
        ring.addRoundedRect(rect.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        painter.fillPath(ring, border);
    }
    return image;
}

// Same canvas, hints and scale as byOutline, so any difference comes from the painter under test.
QImage byPainter(qreal scale, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border)
{
    QImage image = canvas(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    PNPRoundedBoxPainter::draw(&painter, rect, radius, fill, border);
    return image;
}

// Finds the largest gap in any channel, alpha included, over all pixels. Both images come from
// canvas at the same scale, so their sizes match.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)) });
        }
    return largest;
}
} // namespace

class TestScreensRoundedBox : public QObject {
    Q_OBJECT

private slots:
    void drawnAsItsOutline_data();
    void drawnAsItsOutline();
};

void TestScreensRoundedBox::drawnAsItsOutline_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<qreal>("radius");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    const QColor white(Qt::white);
    const QColor grey(204, 204, 204);
    QTest::newRow("tile box") << 1.0 << QRectF(4, 6, 60, 40) << 6.0 << white << grey;
    // At scale 2, the 30 by 20 box covers 60 by 40 pixels, the same as the tile box row.
    QTest::newRow("scaled for the screen") << 2.0 << QRectF(4, 6, 30, 20) << 6.0 << white << grey;
    QTest::newRow("chip without border")
        << 1.0 << QRectF(10, 10, 40, 8) << 2.0 << QColor(97, 189, 79) << QColor(Qt::transparent);
    QTest::newRow("glow without fill")
        << 1.0 << QRectF(3, 5, 62, 42) << 7.0 << QColor(Qt::transparent) << QColor(0, 121, 191, 128);
    QTest::newRow("translucent fill and border")
        << 1.0 << QRectF(4, 6, 60, 40) << 6.0 << QColor(255, 255, 255, 160) << QColor(0, 0, 0, 90);
    QTest::newRow("round picture") << 1.0 << QRectF(20, 10, 30, 30) << 15.0 << grey << white;
    QTest::newRow("square corners") << 1.0 << QRectF(4, 6, 60, 40) << 0.0 << white << QColor(Qt::transparent);
    QTest::newRow("off the pixel grid") << 1.0 << QRectF(4.5, 6.25, 60, 40) << 6.0 << white << grey;
    // A 10 by 10 box with radius 6: the radius exceeds half of either side.
    QTest::newRow("radius past half the box") << 1.0 << QRectF(4, 6, 10, 10) << 6.0 << white << grey;
}

void TestScreensRoundedBox::drawnAsItsOutline()
{
    QFETCH(qreal, scale);
    QFETCH(QRectF, rect);
    QFETCH(qreal, radius);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    // Antialiased edges may round a step apart; nothing more.
    QVERIFY(largestDifference(
                byPainter(scale, rect, radius, fill, border), byOutline(scale, rect, radius, fill, border))
        <= 2);
}

QTEST_GUILESS_MAIN(TestScreensRoundedBox)
#include "tst_screens_rounded_box.moc"
