/*
 * Finds a card together with its board in one query and checks it against the member's rights on
 * that board. load() takes either an id or a short link. readable() turns a miss into a not-found
 * error and a read refusal into a permission error, and editable() builds on readable() with the
 * edit check. listData(), publish() and memberIds() supply action data, board-channel updates and
 * notification targets for the card endpoints.
 */
#include "CardAccess.h"

#include "ApiError.h"
#include "CardJson.h"
#include "Identifiers.h"
#include "ServerContext.h"

#include <QJsonArray>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

QJsonObject CardRecord::actionData() const
{
    return { { u"id"_s, id }, { u"name"_s, name }, { u"idShort"_s, idShort }, { u"shortLink"_s, shortLink } };
}

namespace CardAccess {

std::optional<CardRecord> load(ServerContext &server, const QString &idOrShortLink)
{
    // A string that is neither an id nor a short link is turned away before any query runs.
    const bool byId = Identifiers::isId(idOrShortLink);
    if (!byId && !Identifiers::isShortLink(idOrShortLink))
        return std::nullopt;
    // The board columns follow the six card columns, which is why fromQuery() is given offset 6
    // below.
    QSqlQuery query = server.database.exec(
        u"SELECT c.id, c.name, c.id_list, c.short_link, c.id_short, c.id_attachment_cover, "_s
            + BoardRecord::columns()
            + (byId ? u" FROM cards c JOIN boards b ON b.id = c.id_board WHERE c.id = ?"_s
                    : u" FROM cards c JOIN boards b ON b.id = c.id_board WHERE c.short_link = ?"_s),
        { idOrShortLink });
    if (!query.next())
        return std::nullopt;
    return CardRecord { query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
        query.value(3).toString(), query.value(4).toInt(), query.value(5).toString(),
        BoardRecord::fromQuery(query, 6) };
}

CardRecord readable(ServerContext &server, const QString &memberId, const QString &idOrShortLink)
{
    const auto card = load(server, idOrShortLink);
    if (!card)
        throw ApiError::notFound(u"card"_s);
    // Existence is checked before rights, so a missing card always gives not-found, whoever asks.
    if (!server.permissions.canRead(memberId, card->board))
        throw ApiError::unauthorizedPermission();
    return *card;
}

CardRecord editable(ServerContext &server, const QString &memberId, const QString &idOrShortLink)
{
    // readable() runs first, so a missing or unreadable card fails before the edit check is
    // reached.
    CardRecord card = readable(server, memberId, idOrShortLink);
    server.permissions.requireEdit(memberId, card.board);
    return card;
}

QJsonObject listData(ServerContext &server, const QString &listId)
{
    // Only the list's name is looked up; the id is echoed back exactly as given.
    return { { u"id"_s, listId },
        { u"name"_s,
            server.database.scalar(u"SELECT name FROM lists WHERE id = ?"_s, { listId }).toString() } };
}

void publish(ServerContext &server, const QString &cardId, bool withAttachments)
{
    CardJson::Options options;
    options.withAttachments = withAttachments;
    // Options leave the viewer empty, so viewer-specific badge keys are left out of a copy shared
    // by all subscribers. An empty object means no card row matched, for example after a delete,
    // and then nothing is sent.
    const QJsonObject card = CardJson::one(server.database, server.site, cardId, options);
    if (!card.isEmpty())
        server.events.updateModels(card.value(u"idBoard"_s).toString(), u"Card"_s, QJsonArray { card });
}

QStringList memberIds(ServerContext &server, const QString &cardId)
{
    QSqlQuery query
        = server.database.exec(u"SELECT id_member FROM card_members WHERE id_card = ?"_s, { cardId });
    // There is no ORDER BY, so the ids come back in whatever order the database returns.
    QStringList ids;
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

} // namespace CardAccess
