/*
 * Queues board change notifications while a request runs, then on flush gives each one its board's
 * next channel index, serializes it to compact JSON, keeps it in a bounded per-board history,
 * emits it, and stores each board's last index in the database. Channels are created lazily from
 * the stored ix_last_update, so indices keep counting after resetHistory or a restart. since()
 * replays the kept history to a client whose index still falls inside the covered range. Callers
 * queue with updateModels or deleteModels and then call either flush or discard.
 */
#include "BoardEvents.h"

#include "Database.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

BoardEvents::BoardEvents(Database &database, int historyLimit, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_historyLimit(historyLimit)
{
}

void BoardEvents::updateModels(const QString &boardId, const QString &typeName, const QJsonArray &deltas)
{
    // Events with an empty board id or no deltas are dropped, so flush never publishes a message
    // without content.
    if (!boardId.isEmpty() && !deltas.isEmpty())
        m_pending.append({ boardId, u"updateModels"_s, typeName, deltas });
}

void BoardEvents::deleteModels(const QString &boardId, const QString &typeName, const QJsonArray &deltas)
{
    if (!boardId.isEmpty() && !deltas.isEmpty())
        m_pending.append({ boardId, u"deleteModels"_s, typeName, deltas });
}

void BoardEvents::discard()
{
    m_pending.clear();
}

BoardEvents::Channel &BoardEvents::channel(const QString &boardId)
{
    auto it = m_channels.find(boardId);
    // On first use the board's stored last index is read; a missing row or NULL converts to 0 and
    // is raised to 1, so base equals current and history starts empty (stored 0 gives base 1,
    // current 1).
    if (it == m_channels.end()) {
        const qint64 stored
            = m_database.scalar(u"SELECT ix_last_update FROM boards WHERE id = ?"_s, { boardId })
                  .toLongLong();
        const qint64 index = qMax<qint64>(stored, 1);
        it = m_channels.insert(boardId, Channel { index, index, {} });
    }
    return it.value();
}

void BoardEvents::flush()
{
    // Taking the queue before the loop means events queued during it, for example by a slot of
    // published, wait for the next flush instead of joining this one.
    const QList<Pending> pending = std::exchange(m_pending, {});
    QHash<QString, qint64> touched;
    for (const Pending &event : pending) {
        Channel &board = channel(event.boardId);
        const qint64 index = ++board.current;
        const QJsonObject message {
            { u"notify"_s,
                QJsonObject { { u"event"_s, event.event }, { u"typeName"_s, event.typeName },
                    { u"deltas"_s, event.deltas } } },
            { u"ixLastUpdateChannel"_s, index },
        };
        const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
        board.history.append({ index, text });
        // Trimming moves base to the index of the dropped message so history still covers (base,
        // current]; with limit 2 and indices 5, 6, 7, dropping 5 sets base to 5.
        while (board.history.size() > m_historyLimit)
            board.base = board.history.takeFirst().first;
        // Only the latest index per board is kept, so the database gets one UPDATE per touched
        // board rather than one per message.
        touched.insert(event.boardId, index);
        emit published(event.boardId, text);
    }
    for (auto it = touched.constBegin(); it != touched.constEnd(); ++it)
        m_database.exec(u"UPDATE boards SET ix_last_update = ? WHERE id = ?"_s, { it.value(), it.key() });
}

qint64 BoardEvents::currentIndex(const QString &boardId)
{
    return channel(boardId).current;
}

BoardEvents::CatchUp BoardEvents::since(const QString &boardId, qint64 index)
{
    const Channel &board = channel(boardId);
    CatchUp result;
    result.index = board.current;
    // An index below base means messages after it were trimmed, and one above current was never
    // issued; both return ok false with just the current index. An index equal to current is ok
    // with no messages.
    if (index < board.base || index > board.current)
        return result;
    for (const auto &[messageIndex, text] : board.history) {
        if (messageIndex > index)
            result.messages.append(text);
    }
    result.ok = true;
    return result;
}

// Channels are rebuilt from the stored index on next use, so a catch-up from any index below that
// fails.
void BoardEvents::resetHistory()
{
    m_channels.clear();
}
