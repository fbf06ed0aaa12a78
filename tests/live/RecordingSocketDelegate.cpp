/*
 * Records everything a web socket reports to its delegate, for later checks. Each incoming message
 * is stored as a JSON object and passed to an optional hook; each subscription state change and
 * each sync failure is recorded in order. The query helpers then filter the stored messages down
 * to updates, Card names for one card, or update indexes.
 */
#include "RecordingSocketDelegate.h"

#include "PNPJSONDocument.h"
#include "PNPWebSocket.h"

#include <QJsonArray>

void RecordingSocketDelegate::webSocket(PNPWebSocket *, const PNPJSONDocument &didReceiveMessage)
{
    // The document root goes through a variant map; a root that is not an object gives an empty
    // message.
    const QJsonObject message = QJsonObject::fromVariantMap(didReceiveMessage.root().toVariant().toMap());
    messages.append(message);
    // The hook runs inside the socket's delivery call, after the message has been stored.
    if (onMessage)
        onMessage(message);
}

void RecordingSocketDelegate::webSocketSubsciptionStateDidChange(PNPWebSocket *socket)
{
    // The state is read at the moment of each change notice, so the list shows the sequence of
    // states in order.
    states.append(socket->readyState());
}

void RecordingSocketDelegate::webSocketDidFailToSync(PNPWebSocket *)
{
    ++syncFailures;
}

QList<QJsonObject> RecordingSocketDelegate::updates() const
{
    QList<QJsonObject> result;
    for (const QJsonObject &message : messages) {
        if (message.contains(QStringLiteral("notify")))
            result.append(message);
    }
    return result;
}

QStringList RecordingSocketDelegate::cardNames(const QString &cardId) const
{
    QStringList names;
    for (const QJsonObject &update : updates()) {
        const QJsonObject notify = update.value(QStringLiteral("notify")).toObject();
        if (notify.value(QStringLiteral("typeName")).toString() != QStringLiteral("Card"))
            continue;
        for (const QJsonValue &delta : notify.value(QStringLiteral("deltas")).toArray()) {
            // Each matching delta adds one entry; a delta without "name" adds an empty string.
            if (delta.toObject().value(QStringLiteral("id")).toString() == cardId)
                names.append(delta.toObject().value(QStringLiteral("name")).toString());
        }
    }
    return names;
}

QList<qint64> RecordingSocketDelegate::updateIndexes() const
{
    QList<qint64> indexes;
    for (const QJsonObject &update : updates())
        indexes.append(update.value(QStringLiteral("ixLastUpdateChannel")).toInteger());
    return indexes;
}
