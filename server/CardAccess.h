#pragma once

#include "BoardRecord.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct ServerContext;

// A card together with its board, found by id or short link and checked against the
// member's rights on that board.
struct CardRecord {
    QString id;
    QString name;
    QString idList;
    QString shortLink;
    int idShort = 0;
    QString cover;
    BoardRecord board;

    // {"id","name","idShort","shortLink"} for action data.
    QJsonObject actionData() const;
};

namespace CardAccess {

std::optional<CardRecord> load(ServerContext &server, const QString &idOrShortLink);
// The card if the member may read its board; 404 / 401 otherwise.
CardRecord readable(ServerContext &server, const QString &memberId, const QString &idOrShortLink);
// The card if the member may also edit its board.
CardRecord editable(ServerContext &server, const QString &memberId, const QString &idOrShortLink);
// {"id","name"} of a list, for action data.
QJsonObject listData(ServerContext &server, const QString &listId);
// Puts the card's current state on its board's update channel.
void publish(ServerContext &server, const QString &cardId, bool withAttachments = false);
// Ids of the members of a card, for notifications.
QStringList memberIds(ServerContext &server, const QString &cardId);

} // namespace CardAccess
