#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class PNPManagedObjectContext;

// What one save wrote to the file, as plain values that any thread may read: the record other contexts
// merge to bring their objects in line.
struct PNPStoreChanges {
    enum class Kind { Inserted, Updated, Deleted };
    struct ObjectChange {
        qint64 objectId = 0;
        int entityCode = 0;
        Kind kind = Kind::Updated;
        // Column-stored properties (attributes and to-one ids) that changed, by property index.
        QHash<int, QVariant> values;
        // The previous target of each changed to-one, so that inverse to-many sets can follow.
        QHash<int, QVariant> previousTargets;
    };
    struct JoinChange {
        int ownerEntityCode = 0; // entity of `owner`, whose relationship owns the join table
        int propertyIndex = -1; // that relationship
        qint64 owner = 0;
        qint64 target = 0;
        bool added = true;
    };
    const PNPManagedObjectContext *origin = nullptr;
    QList<ObjectChange> objects;
    QList<JoinChange> joins;
};
