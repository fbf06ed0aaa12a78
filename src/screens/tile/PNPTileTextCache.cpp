#include "PNPTileTextCache.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace {
// The tiles show few distinct short texts; past this many the kept ones are dropped and laid out again.
constexpr qsizetype maxCachedTexts = 512;

struct Key {
    QString text;
    QString font;
    qreal width; // 0 when not elided
    bool operator==(const Key &other) const = default;
};

size_t qHash(const Key &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width);
}

// Painting may run on the render threads of several windows: each keeps its own texts.
const QStaticText &laidOut(const QString &text, const QFont &font, qreal width, Qt::TextElideMode elide)
{
    thread_local QHash<Key, QStaticText> cache;
    Key key { text, font.key(), elide == Qt::ElideNone ? 0 : width };
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    if (cache.size() >= maxCachedTexts)
        cache.clear();
    QStaticText laid(elide == Qt::ElideNone ? text : QFontMetricsF(font).elidedText(text, elide, width));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return *cache.insert(std::move(key), laid);
}
} // namespace

void PNPTileTextCache::drawText(QPainter *painter, const QRectF &rect, Qt::Alignment horizontal,
    const QString &text, const QFont &font, Qt::TextElideMode elide)
{
    if (text.isEmpty())
        return;
    const QStaticText &laid = laidOut(text, font, rect.width(), elide);
    const QSizeF size = laid.size();
    qreal x = rect.left();
    if (horizontal & Qt::AlignHCenter)
        x += (rect.width() - size.width()) / 2;
    else if (horizontal & Qt::AlignRight)
        x += rect.width() - size.width();
    painter->setFont(font);
    painter->drawStaticText(QPointF(x, rect.top() + (rect.height() - size.height()) / 2), laid);
}
