#pragma once

#include "QueryOptions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// Card objects with badges, labels and member ids, built for many cards with a fixed
// number of queries. With a viewer the badges say whether he voted; without one (socket
// deltas, shared by every subscriber) those viewer-specific keys are left out.
class CardJson {
public:
    struct Options {
        QString viewer;
        FieldSelection fields;
        bool withAttachments = false;
    };

    static const QStringList &fieldNames();
    // Cards matching the condition over "cards c" (values bound in order), by list position.
    static QJsonArray select(Database &database, const QString &site, const QString &condition,
        const QVariantList &values, const Options &options);
    static QJsonObject one(
        Database &database, const QString &site, const QString &cardId, const Options &options);
    static QString cardUrl(const QString &site, const QString &shortLink);
};
