#pragma once

#include <QJsonObject>
#include <QString>

class BoardEvents;
class Database;
struct BoardRecord;

// Records what members do as actions (the activity feeds) and notifications, and puts
// the activity entries the client shows onto the board's update channel.
class ActivityLog {
public:
    ActivityLog(Database &database, BoardEvents &events)
        : m_database(database)
        , m_events(events)
    {
    }

    // Stores an action and returns its JSON. Action dates are whole seconds and unique
    // per board, so that paging by a "before" date of second precision neither skips
    // nor repeats entries.
    QJsonObject record(const QString &type, const QString &creatorId, const QString &boardId,
        const QString &cardId, const QJsonObject &data);
    // Stores a notification for a member; nothing when he is the creator or has no account.
    void notify(
        const QString &memberId, const QString &type, const QString &creatorId, const QJsonObject &data);

    // Snapshots of the entities named in action data.
    static QJsonObject boardData(const BoardRecord &board, bool withPrefs = false);

private:
    QString nextDate(const QString &boardId);

    Database &m_database;
    BoardEvents &m_events;
};
