#pragma once

#include "PNPSocketStates.h"
#include "PNPWebSocketDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

// A board-screen stand-in for socket tests: keeps every message, subscription state and sync failure it
// hears, in order. An optional hook runs inside each message delivery (to block or unblock from there).
class RecordingSocketDelegate : public QObject, public PNPWebSocketDelegate {
    Q_OBJECT
public:
    void webSocket(PNPWebSocket *socket, const PNPJSONDocument &didReceiveMessage) override;
    void webSocketSubsciptionStateDidChange(PNPWebSocket *socket) override;
    void webSocketDidFailToSync(PNPWebSocket *socket) override;

    QList<QJsonObject> messages;
    QList<PNPSubscriptionState> states;
    int syncFailures = 0;
    std::function<void(const QJsonObject &)> onMessage;

    // The update messages only ("notify" present).
    QList<QJsonObject> updates() const;
    // The "name" of every Card delta for that card, in the order received.
    QStringList cardNames(const QString &cardId) const;
    // The "ixLastUpdateChannel" of every update.
    QList<qint64> updateIndexes() const;
};
