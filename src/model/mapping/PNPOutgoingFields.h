#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class PNPManagedObject;

// What goes back to the service when a stored object is created or changed there: its fields under the
// service's names, without the fields the service must not receive. Rules are kept per entity; a
// sub-entity (PNPLocalCard) follows its super-entity's, an entity without rules the defaults (no renaming,
// nothing ignored, no create fields).
class PNPOutgoingFields {
public:
    // Client field → server field.
    static QHash<QString, QString> clientFieldNameToServerFieldNameMappings(const PNPManagedObject *object);
    // Client fields never sent.
    static QStringList clientFieldsToIgnore(const PNPManagedObject *object);
    // A null string when the field is ignored; else its server name, or the field name itself.
    static QString serverFieldNameForClientField(const PNPManagedObject *object, const QString &clientField);
    // Client fields sent on creation by the default create values.
    static QStringList createFields(const PNPManagedObject *object);

    // Server field → value for a create request. Boards, lists and cards build their own; other entities
    // send their create fields that have a value.
    static QVariantMap pnpCreateValues(const PNPManagedObject *object);
    // Server field → value for an update request: every field changed since the last save that is not
    // ignored; a related object travels as its identifier, a removed value as the empty string. A board
    // adds the changed names of its label object ("labelNames/red"). Changed to-many relationships are not
    // sent: they have no field form the service reads.
    static QVariantMap pnpChangedValues(const PNPManagedObject *object);

    // The entity name without "PNP", in lower case, with "s" appended ("cards"); "checkItems" for check
    // items.
    static QString entityTypeString(const PNPManagedObject *object);
    static QString createMethod(const PNPManagedObject *object);
};
