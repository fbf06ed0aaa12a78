#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

class Database;

// Attachment objects {"id","name","url","mimeType","bytes","date","isUpload","idMember",
// "previews":[{"_id","url","width","height"}]}.
class AttachmentJson {
public:
    // Attachments of the cards matching the condition over "cards c", keyed by card.
    static QHash<QString, QJsonArray> ofCards(
        Database &database, const QString &site, const QString &condition, const QVariantList &values);
    static QJsonArray ofCard(Database &database, const QString &site, const QString &cardId);
    static QString fileUrl(const QString &site, const QString &fileKey, const QString &fileName);
};
