/*
 * Writes actions and notifications into the database and broadcasts qualifying actions. record
 * takes a date from nextDate, inserts the row with its type detail and compact JSON data, and
 * builds the client JSON through ActionJson::build. It hands that JSON to BoardEvents when
 * ActionTypes allows. notify writes unread notifications only for other members whose member_type
 * is normal. The Database and BoardEvents are held by reference, so both must outlive the log.
 */
#include "ActivityLog.h"

#include "ActionJson.h"
#include "ActionTypes.h"
#include "BoardEvents.h"
#include "BoardRecord.h"
#include "Database.h"
#include "Identifiers.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

QString ActivityLog::nextDate(const QString &boardId)
{
    // The next whole second, so that an action is never dated before the moment it happened.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime date = now;
    // Drops the sub-second part. For example, 10:00:00.400 becomes 10:00:00, then moves up to
    // 10:00:01 because that is earlier than now.
    date.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (date < now)
        date = date.addSecs(1);
    if (!boardId.isEmpty()) {
        const QDateTime latest = Identifiers::parseDate(
            m_database.scalar(u"SELECT max(date) FROM actions WHERE id_board = ?"_s, { boardId }).toString());
        // If the board already has an action at or after that second, the date moves to one second
        // past the latest. With a latest of 10:00:01 and a date of 10:00:01 this gives 10:00:02,
        // which keeps several actions in one second distinct.
        if (latest.isValid() && latest >= date)
            date = latest.addSecs(1);
    }
    return Identifiers::dateText(date);
}

QJsonObject ActivityLog::record(const QString &type, const QString &creatorId, const QString &boardId,
    const QString &cardId, const QJsonObject &data)
{
    const QString id = Identifiers::newId();
    const QString date = nextDate(boardId);
    // Empty board or card ids are stored as NULL, not as empty text.
    m_database.exec(
        u"INSERT INTO actions (id, type, type_detail, date, id_member_creator, id_board, id_card, data) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { id, type, ActionTypes::detailOf(type, data), date, creatorId,
            boardId.isEmpty() ? QVariant() : QVariant(boardId),
            cardId.isEmpty() ? QVariant() : QVariant(cardId),
            QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) });
    // Built from the values just stored, so the returned and broadcast entry match the row.
    const QJsonObject action = ActionJson::build(m_database, id, type, date, creatorId, data);
    // Only types the socket accepts are broadcast; updateCard goes out only when its old data
    // names idList or closed.
    if (ActionTypes::isValidForSocket(type, data))
        m_events.updateModels(boardId, u"Action"_s, QJsonArray { action });
    return action;
}

void ActivityLog::notify(
    const QString &memberId, const QString &type, const QString &creatorId, const QJsonObject &data)
{
    // Members are not notified of their own actions, and an empty member id is ignored.
    if (memberId.isEmpty() || memberId == creatorId)
        return;
    // A member whose member_type is not "normal", including an unknown id, gets nothing.
    if (m_database.scalar(u"SELECT member_type FROM members WHERE id = ?"_s, { memberId }).toString()
        != u"normal"_s)
        return;
    m_database.exec(u"INSERT INTO notifications (id, id_member, type, date, unread, id_member_creator, data) "
                    "VALUES (?, ?, ?, ?, 1, ?, ?)"_s,
        { Identifiers::newId(), memberId, type, Identifiers::nowText(),
            creatorId.isEmpty() ? QVariant() : QVariant(creatorId),
            QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) });
}

QJsonObject ActivityLog::boardData(const BoardRecord &board, bool withPrefs)
{
    QJsonObject data { { u"id"_s, board.id }, { u"name"_s, board.name },
        { u"shortLink"_s, board.shortLink } };
    // closed and prefs are added only when asked for.
    if (withPrefs) {
        data.insert(u"closed"_s, board.closed);
        data.insert(u"prefs"_s,
            QJsonObject { { u"permissionLevel"_s, board.permissionLevel },
                { u"comments"_s, board.prefComments }, { u"voting"_s, board.prefVoting },
                { u"invitations"_s, board.prefInvitations }, { u"selfJoin"_s, board.selfJoin } });
    }
    return data;
}
