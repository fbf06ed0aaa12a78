/*
 * Builds card JSON objects for any set of cards chosen by a SQL condition over "cards c". select()
 * first runs one grouped query per badge count, plus queries for member ids, label colors and,
 * when asked for, attachments, and keys each result by card id. It then reads the card rows and
 * builds each object, adding only the keys that the field selection includes. The caller's
 * condition and values are reused in every query, so the condition must only name columns of c.
 * one() narrows the condition to a single id.
 */
#include "CardJson.h"

#include "AttachmentJson.h"
#include "BoardRecord.h"
#include "Database.h"

#include <QHash>
#include <QSqlQuery>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Per-card totals; a card with no rows in a count query keeps these zeros.
struct Counts {
    int attachments = 0;
    int checkItems = 0;
    int checkItemsChecked = 0;
    int comments = 0;
    int votes = 0;
    bool viewerVoted = false;
};

// apply gets the Counts entry for the card id in column 0, created zeroed on first use; for
// example, a card with 3 attachment rows ends with attachments = 3.
void countPerCard(Database &database, const QString &sql, const QVariantList &values,
    const std::function<void(Counts &, const QSqlQuery &)> &apply, QHash<QString, Counts> &counts)
{
    QSqlQuery query = database.exec(sql, values);
    while (query.next())
        apply(counts[query.value(0).toString()], query);
}

QJsonValue nullable(const QVariant &value)
{
    // A NULL column and an empty string both become JSON null.
    return value.isNull() || value.toString().isEmpty() ? QJsonValue() : QJsonValue(value.toString());
}

} // namespace

const QStringList &CardJson::fieldNames()
{
    static const QStringList names = { u"id"_s, u"badges"_s, u"closed"_s, u"desc"_s, u"due"_s, u"idBoard"_s,
        u"idList"_s, u"idMembers"_s, u"idShort"_s, u"idAttachmentCover"_s, u"labels"_s, u"name"_s, u"pos"_s,
        u"shortLink"_s, u"subscribed"_s, u"url"_s, u"dateLastActivity"_s, u"shortUrl"_s };
    return names;
}

QString CardJson::cardUrl(const QString &site, const QString &shortLink)
{
    return site + u"/c/"_s + shortLink;
}

QJsonArray CardJson::select(Database &database, const QString &site, const QString &condition,
    const QVariantList &values, const Options &options)
{
    // Every side query names its table x and joins cards c, so the caller's condition on c applies
    // to each of them unchanged.
    const QString join = u" JOIN cards c ON c.id = x.id_card WHERE "_s + condition;
    QHash<QString, Counts> counts;
    countPerCard(
        database, u"SELECT x.id_card, count(*) FROM attachments x"_s + join + u" GROUP BY x.id_card"_s,
        values, [](Counts &c, const QSqlQuery &q) { c.attachments = q.value(1).toInt(); }, counts);
    // sum(ci.state = 'complete') counts completed items. Because of the inner join, a checklist
    // with no items adds nothing, and a card without items keeps 0 of 0.
    countPerCard(
        database,
        u"SELECT x.id_card, count(ci.id), sum(ci.state = 'complete') FROM checklists x "
        "JOIN check_items ci ON ci.id_checklist = x.id"_s
            + join + u" GROUP BY x.id_card"_s,
        values,
        [](Counts &c, const QSqlQuery &q) {
            c.checkItems = q.value(1).toInt();
            c.checkItemsChecked = q.value(2).toInt();
        },
        counts);
    countPerCard(
        database,
        u"SELECT x.id_card, count(*) FROM actions x"_s + join
            + u" AND x.type = 'commentCard' GROUP BY x.id_card"_s,
        values, [](Counts &c, const QSqlQuery &q) { c.comments = q.value(1).toInt(); }, counts);
    // The viewer's placeholder sits in the SELECT list, before the condition's placeholders, so it
    // is bound first. max(x.id_member = ?) is true when any of the card's votes is the viewer's.
    QVariantList voteValues = values;
    voteValues.prepend(options.viewer);
    countPerCard(
        database,
        u"SELECT x.id_card, count(*), max(x.id_member = ?) FROM card_votes x"_s + join
            + u" GROUP BY x.id_card"_s,
        voteValues,
        [](Counts &c, const QSqlQuery &q) {
            c.votes = q.value(1).toInt();
            c.viewerVoted = q.value(2).toBool();
        },
        counts);

    QHash<QString, QJsonArray> memberIds;
    // Sorting by position and then by member id keeps idMembers in a stable order.
    QSqlQuery members = database.exec(u"SELECT x.id_card, x.id_member FROM card_members x"_s + join
            + u" ORDER BY x.position, x.id_member"_s,
        values);
    while (members.next())
        memberIds[members.value(0).toString()].append(members.value(1).toString());

    QHash<QString, QStringList> labelColors;
    QSqlQuery labels = database.exec(u"SELECT x.id_card, x.color FROM card_labels x"_s + join, values);
    while (labels.next())
        labelColors[labels.value(0).toString()].append(labels.value(1).toString());

    // Attachments are queried only when they are asked for; otherwise the map stays empty.
    const QHash<QString, QJsonArray> attachments = options.withAttachments
        ? AttachmentJson::ofCards(database, site, condition, values)
        : QHash<QString, QJsonArray>();

    QSqlQuery rows = database.exec(
        u"SELECT c.id, c.name, c.description, c.closed, c.due, c.pos, c.id_board, c.id_list, c.id_short, "
        "c.id_attachment_cover, c.short_link, c.created, b.label_green, b.label_yellow, b.label_orange, "
        "b.label_red, "
        "b.label_purple, b.label_blue FROM cards c JOIN boards b ON b.id = c.id_board WHERE "_s
            + condition + u" ORDER BY c.pos, c.id"_s,
        values);
    QJsonArray cards;
    const bool withViewer = !options.viewer.isEmpty();
    const auto &colors = BoardRecord::labelColors();
    // Keys go in in sorted order: a JSON object keeps its keys sorted, so this only appends.
    while (rows.next()) {
        const QString id = rows.value(0).toString();
        // A card with no count rows gets a default Counts with every total at zero.
        const Counts count = counts.value(id);
        const QJsonValue due = nullable(rows.value(4));
        const QString shortLink = rows.value(10).toString();
        QJsonObject card;
        // The value lambda runs only for a selected field, so a field that is not selected, such
        // as labels, is never computed.
        const auto put = [&](const QString &key, const auto &value) {
            if (options.fields.includes(key))
                card.insert(key, value());
        };
        // Attachments are added whenever they are asked for, whatever the field selection says.
        if (options.withAttachments)
            card.insert(u"attachments"_s, attachments.value(id));
        put(u"badges"_s, [&] {
            QJsonObject badges { { u"attachments"_s, count.attachments }, { u"caselog"_s, u""_s },
                { u"checkItems"_s, count.checkItems }, { u"checkItemsChecked"_s, count.checkItemsChecked },
                { u"comments"_s, count.comments }, { u"description"_s, !rows.value(2).toString().isEmpty() },
                { u"due"_s, due } };
            if (withViewer) {
                badges.insert(u"subscribed"_s, false);
                badges.insert(u"viewingMemberVoted"_s, count.viewerVoted);
            }
            badges.insert(u"votes"_s, count.votes);
            return badges;
        });
        put(u"closed"_s, [&] { return rows.value(3).toBool(); });
        put(u"dateLastActivity"_s, [&] { return rows.value(11).toString(); });
        put(u"desc"_s, [&] { return rows.value(2).toString(); });
        put(u"due"_s, [&] { return due; });
        // id is always present, even when the field selection leaves it out.
        card.insert(u"id"_s, id);
        put(u"idAttachmentCover"_s, [&] { return nullable(rows.value(9)); });
        put(u"idBoard"_s, [&] { return rows.value(6).toString(); });
        put(u"idList"_s, [&] { return rows.value(7).toString(); });
        put(u"idMembers"_s, [&] { return memberIds.value(id); });
        put(u"idShort"_s, [&] { return rows.value(8).toInt(); });
        put(u"labels"_s, [&] {
            QJsonArray labels;
            const QStringList present = labelColors.value(id);
            // Labels follow the fixed color order, not the order of the card_labels rows. For
            // example, rows red then green give green first, each named from the board's column
            // for that color. A color outside the six is dropped.
            for (int i = 0; i < 6; ++i) {
                if (present.contains(colors[i]))
                    labels.append(QJsonObject {
                        { u"color"_s, colors[i] }, { u"name"_s, rows.value(12 + i).toString() } });
            }
            return labels;
        });
        put(u"name"_s, [&] { return rows.value(1).toString(); });
        put(u"pos"_s, [&] { return rows.value(5).toDouble(); });
        put(u"shortLink"_s, [&] { return shortLink; });
        // shortUrl and url carry the same value.
        put(u"shortUrl"_s, [&] { return cardUrl(site, shortLink); });
        if (withViewer)
            put(u"subscribed"_s, [] { return false; });
        put(u"url"_s, [&] { return cardUrl(site, shortLink); });
        cards.append(card);
    }
    return cards;
}

QJsonObject CardJson::one(
    Database &database, const QString &site, const QString &cardId, const Options &options)
{
    const QJsonArray cards = select(database, site, u"c.id = ?"_s, { cardId }, options);
    // An empty object means no card has that id, and callers test this with isEmpty().
    return cards.isEmpty() ? QJsonObject() : cards.first().toObject();
}
