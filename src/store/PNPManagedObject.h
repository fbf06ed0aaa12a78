#pragma once

#include "PNPAttributeValue.h"
#include "PNPEntityDescription.h"
#include "PNPObjectIdList.h"

#include <QBitArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QVariant>

#include <vector>

class PNPManagedObjectContext;

// One stored object: the values of its entity's properties, what changed since the last save, and its
// relationships to other objects of the same context. Objects belong to their context, which owns them;
// they are used only on that context's thread and never passed to another one (pass objectId() instead).
class PNPManagedObject {
public:
    enum : int { PropertyCount = 0 }; // entity classes number their properties from here

    virtual ~PNPManagedObject() = default;
    PNPManagedObject(const PNPManagedObject &) = delete;
    PNPManagedObject &operator=(const PNPManagedObject &) = delete;

    const PNPEntityDescription &entity() const { return *m_entity; }
    PNPManagedObjectContext *managedObjectContext() const { return m_context; }
    // Unique in the store across all entities, fixed when the object is made.
    qint64 objectId() const { return m_objectId; }
    bool isInserted() const { return m_inserted; }
    bool isDeleted() const { return m_deleted; }
    bool hasChanges() const;

    // Generic access by property name; throws PNPInternalInconsistencyException for an unknown name.
    // Relationship values are PNPManagedObject* (to-one) or QList<PNPManagedObject *> (to-many).
    QVariant valueForKey(const QString &key) const;
    void setValueForKey(const QVariant &value, const QString &key);

    // Attribute access by property index; an absent value is an invalid QVariant.
    QVariant value(int index) const { return m_values[std::size_t(index)].toVariant(); }
    void setValue(int index, const QVariant &value);
    bool hasValue(int index) const { return m_values[std::size_t(index)].isValid(); }
    // The same in the object's own form, without conversions; the value given must be of the attribute's
    // kind (as PNPAttributeValue::fromVariant makes it).
    const PNPAttributeValue &attribute(int index) const { return m_values[std::size_t(index)]; }
    void setAttribute(int index, PNPAttributeValue value);

    PNPManagedObject *toOne(int index) const;
    void setToOne(int index, PNPManagedObject *target);
    QList<PNPManagedObject *> toMany(int index) const;
    void setToMany(int index, const QList<PNPManagedObject *> &targets);
    void addToMany(int index, PNPManagedObject *target);
    void removeFromMany(int index, PNPManagedObject *target);
    qsizetype toManyCount(int index) const;

    // Every attribute and relationship whose value differs from the last saved state, by name; a removed
    // value is an invalid QVariant. Relationships give PNPManagedObject* or QList<PNPManagedObject *>.
    QVariantMap changedValues() const;
    // The last saved (or loaded) value of a property, in the same form as valueForKey().
    QVariant committedValueForKey(const QString &key) const;

    // Saves this object's context (every pending change of it, not only this object's).
    virtual bool save();
    bool saveToManagedObjectContext();
    // The object's `identifier` when its entity has one, else a null string.
    QString uniqueIdentifier() const;
    // Whether uniqueIdentifier() is this one, compared without a copy of it.
    bool hasIdentifier(const QString &identifier) const;

protected:
    PNPManagedObject() = default;

    QString stringValue(int index) const { return attribute(index).toString(); }
    bool boolValue(int index) const { return attribute(index).integer() != 0; }
    qint64 integerValue(int index) const { return attribute(index).integer(); }
    double doubleValue(int index) const { return attribute(index).real(); }
    QDateTime dateValue(int index) const { return value(index).toDateTime(); }
    QByteArray binaryValue(int index) const { return attribute(index).bytes(); }
    QVariantList listValue(int index) const { return value(index).toList(); }

    template <class T> QList<T *> typedToMany(int index) const
    {
        QList<T *> result;
        const QList<PNPManagedObject *> all = toMany(index);
        result.reserve(all.size());
        for (PNPManagedObject *o : all)
            result.append(static_cast<T *>(o));
        return result;
    }
    template <class T> void setTypedToMany(int index, const QList<T *> &targets)
    {
        setToMany(index, QList<PNPManagedObject *>(targets.begin(), targets.end()));
    }

private:
    friend class PNPManagedObjectContext;
    friend class PNPPredicate;

    struct ToManyState {
        bool loaded = false;
        PNPObjectIdList ids;
        PNPObjectIdList committed;
    };

    const PNPPropertyDescription &propertyForKey(const QString &key) const;
    const PNPPropertyDescription &relationshipAt(int index, bool toMany) const;
    // Sets a value (attribute or to-one id) and notes the change since the last save.
    void assign(int index, PNPAttributeValue value);
    ToManyState &loadedToMany(int index) const;
    // The value of the last save or fetch; an object never saved has none.
    const PNPAttributeValue &committedValue(int index) const;
    void setCommittedValue(int index, const PNPAttributeValue &value);
    // Takes a value as the file now holds it: no change is pending for it any more.
    void adoptStoredValue(int index, const PNPAttributeValue &value);
    // Forgets the saved values kept for changes: the current ones are saved now.
    void didSave();

    const PNPEntityDescription *m_entity = nullptr;
    PNPManagedObjectContext *m_context = nullptr;
    qint64 m_objectId = 0;
    bool m_inserted = false;
    bool m_deleted = false;
    // Attributes hold their value; to-one relationships the target's object id or nothing.
    std::vector<PNPAttributeValue> m_values;
    // The saved value of each property changed since the last save or fetch, kept when it first changes;
    // any other property's saved value is its current one (none for an object never saved).
    std::vector<std::pair<int, PNPAttributeValue>> m_committed;

    QBitArray m_changed;
    mutable std::vector<ToManyState> m_toMany;
};

Q_DECLARE_METATYPE(PNPManagedObject *)
