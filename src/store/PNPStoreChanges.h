#pragma once

#include "PNPAttributeValue.h"

#include <QList>
#include <QString>
#include <QVariant>

class PNPManagedObjectContext;

// What one save wrote to the file, as plain values that any thread may read: the record other contexts
// merge to bring their objects in line. Values of all objects sit in one list, each object naming its
// range, so that a save of thousands of objects makes a handful of allocations rather than one per object.
struct PNPStoreChanges {
    enum class Kind { Inserted, Updated, Deleted };
    // One column-stored property (an attribute or a to-one id) that changed.
    struct ValueChange {
        int propertyIndex = -1;
        PNPAttributeValue value;
        // For a to-one of an updated object, the previous target's object id (0: none), so that inverse
        // to-many sets can follow.
        qint64 previousTarget = 0;
    };
    struct ObjectChange {
        qint64 objectId = 0;
        int entityCode = 0;
        Kind kind = Kind::Updated;
        qsizetype firstValue = 0; // this object's changed values: `values` from here, `valueCount` of them
        qsizetype valueCount = 0;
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
    QList<ValueChange> values;
    QList<JoinChange> joins;
};
