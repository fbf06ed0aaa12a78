/*
 * Builds the JSON attachment lists of cards with two queries over the same card condition. The
 * first collects every preview grouped by attachment id; the second collects the attachments
 * grouped by card id, and each attachment takes its previews from the first map. Uploads get a URL
 * under the site's /files/ path, while other attachments report their stored url column.
 */
#include "AttachmentJson.h"

#include "Database.h"

#include <QSqlQuery>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

QString AttachmentJson::fileUrl(const QString &site, const QString &fileKey, const QString &fileName)
{
    // Only the file name is percent-encoded, so "a b.png" becomes "a%20b.png" in the last path
    // segment; the site and key are used as they are.
    return site + u"/files/"_s + fileKey + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

// The condition is inserted into both queries as text, so it must be written over the card alias
// c, and its placeholders must match values in number and order.
QHash<QString, QJsonArray> AttachmentJson::ofCards(
    Database &database, const QString &site, const QString &condition, const QVariantList &values)
{
    QHash<QString, QJsonArray> previews;
    // Ordering by width lists each attachment's previews from the narrowest to the widest.
    QSqlQuery previewRows = database.exec(
        u"SELECT p.id_attachment, p.id, p.file_key, p.width, p.height FROM attachment_previews p "
        "JOIN attachments a ON a.id = p.id_attachment JOIN cards c ON c.id = a.id_card WHERE "_s
            + condition + u" ORDER BY p.width"_s,
        values);
    while (previewRows.next()) {
        previews[previewRows.value(0).toString()].append(QJsonObject {
            { u"_id"_s, previewRows.value(1).toString() },
            { u"url"_s, fileUrl(site, previewRows.value(2).toString(), u"preview.jpg"_s) },
            { u"width"_s, previewRows.value(3).toInt() }, { u"height"_s, previewRows.value(4).toInt() } });
    }
    QHash<QString, QJsonArray> attachments;
    // Sorted by date and then id, so attachments with equal dates keep a fixed order.
    QSqlQuery rows = database.exec(u"SELECT a.id_card, a.id, a.name, a.mime_type, a.bytes, a.date, "
                                   u"a.is_upload, a.file_key, a.url, a.id_member "
                                   "FROM attachments a JOIN cards c ON c.id = a.id_card WHERE "_s
            + condition + u" ORDER BY a.date, a.id"_s,
        values);
    while (rows.next()) {
        const QString id = rows.value(1).toString();
        const bool isUpload = rows.value(6).toBool();
        const QString url = isUpload ? fileUrl(site, rows.value(7).toString(), rows.value(2).toString())
                                     : rows.value(8).toString();
        attachments[rows.value(0).toString()].append(QJsonObject {
            { u"id"_s, id },
            { u"name"_s, rows.value(2).toString() },
            { u"url"_s, url },
            { u"mimeType"_s, rows.value(3).toString() },
            { u"bytes"_s, rows.value(4).toLongLong() },
            { u"date"_s, rows.value(5).toString() },
            { u"isUpload"_s, isUpload },
            { u"idMember"_s, rows.value(9).toString() },
            { u"previews"_s, previews.value(id) },
        });
    }
    return attachments;
}

QJsonArray AttachmentJson::ofCard(Database &database, const QString &site, const QString &cardId)
{
    // A card without attachments yields an empty array, because QHash::value returns a default
    // value for a missing key.
    return ofCards(database, site, u"c.id = ?"_s, { cardId }).value(cardId);
}
