#pragma once

#include <QList>
#include <QString>

// One mapping as data: how the JSON of one entity (or plain class) maps onto it.
struct PNPMappingTable {
    struct AttributeRow {
        QString keyPath; // dot-separated path into the JSON object
        QString attribute;
    };
    struct RelationshipRow {
        QString keyPath; // holds a nested object (to-one) or an array of objects (to-many)
        QString relationship;
        QString mappingName; // the related entity's mapping
    };
    // Set after the rows, by looking objects up by primary key with the value of a named attribute.
    struct Connection {
        QString relationship;
        QString attribute;
    };

    QString name; // the entity (or plain class) mapped
    QString primaryKey; // the attribute an existing object is found by; empty when objects are always made
    bool storesObjects = true; // false for plain classes: their mapped values are handed back, not stored
    QList<AttributeRow> attributes; // applied in this order
    QList<RelationshipRow> relationships;
    QList<Connection> connections;

    // Rows whose JSON key and attribute share a name.
    static QList<AttributeRow> same(std::initializer_list<const char16_t *> keys)
    {
        QList<AttributeRow> rows;
        for (const char16_t *key : keys)
            rows.append({ QString::fromUtf16(key), QString::fromUtf16(key) });
        return rows;
    }
};
