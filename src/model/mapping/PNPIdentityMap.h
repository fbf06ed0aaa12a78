#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class PNPManagedObject;
class PNPManagedObjectContext;
struct PNPEntityDescription;

// The objects of one mapping run by identifier, per entity hierarchy. Identifiers can be loaded in bulk
// before the run, so that looking up an object (or learning that there is none) costs no query each.
class PNPIdentityMap {
public:
    explicit PNPIdentityMap(PNPManagedObjectContext *context)
        : m_context(context)
    {
    }

    // Loads the objects of the entity's hierarchy that have these identifiers, a few hundred per query, with
    // the to-many relationships about to be set (property indexes of the hierarchy's root); identifiers not
    // found are remembered as absent.
    void prefetch(
        const PNPEntityDescription &entity, const QSet<QString> &identifiers, const QList<int> &toMany);
    // Whether the file holds no object of the hierarchy with an identifier; if so, lookups in it from now on
    // find only the context's objects, without asking the file.
    bool noneStored(const PNPEntityDescription &hierarchy);
    // The object of the entity (or a sub-entity) with that identifier, or null.
    PNPManagedObject *find(const PNPEntityDescription &entity, const QString &identifier);
    // Records an object under its current identifier (after the mapping set or changed it).
    void remember(PNPManagedObject *object);

private:
    PNPManagedObjectContext *m_context;
    // By root entity; a null object means "known not to exist".
    QHash<const PNPEntityDescription *, QHash<QString, PNPManagedObject *>> m_known;
    QSet<const PNPEntityDescription *> m_empty; // root entities found without stored objects
};
