/*
 * Caches identifier lookups per root entity for one mapping run, in front of the context and its
 * file. prefetch fills the cache in bulk and stores nulls for identifiers found nowhere. find
 * answers from the cache and rechecks the objects it holds, asking the context on a miss. remember
 * records identifiers that the mapping assigns.
 */
#include "PNPIdentityMap.h"

#include "PNPManagedObjectContext.h"

bool PNPIdentityMap::noneStored(const PNPEntityDescription &hierarchy)
{
    const PNPEntityDescription &root = *hierarchy.root();
    // Once a root is marked empty, the file is not asked again for it in this run.
    if (!m_empty.contains(&root) && m_context->fileHoldsNoIdentifiedObjects(root))
        m_empty.insert(&root);
    return m_empty.contains(&root);
}

void PNPIdentityMap::prefetch(
    const PNPEntityDescription &entity, const QSet<QString> &identifiers, const QList<int> &toMany)
{
    const PNPEntityDescription &root = *entity.root();
    if (root.identifierIndex < 0 || m_empty.contains(&root))
        return;
    QHash<QString, PNPManagedObject *> &known = m_known[&root];
    QStringList unknown;
    for (const QString &identifier : identifiers) {
        if (identifier.isEmpty() || known.contains(identifier))
            continue;
        if (PNPManagedObject *object = m_context->registeredObjectWithIdentifier(root, identifier))
            known.insert(identifier, object);
        else
            unknown.append(identifier);
    }
    m_context->registerObjectsWithIdentifiers(root, unknown, toMany);
    // Identifiers still absent after the bulk load are stored as null, so later finds answer
    // "none" without a query.
    for (const QString &identifier : std::as_const(unknown))
        known.insert(identifier, m_context->registeredObjectWithIdentifier(root, identifier));
}

PNPManagedObject *PNPIdentityMap::find(const PNPEntityDescription &entity, const QString &identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    QHash<QString, PNPManagedObject *> &known = m_known[entity.root()];
    PNPManagedObject *object = nullptr;
    if (const auto entry = known.constFind(identifier); entry != known.constEnd()) {
        object = *entry;
        // A cached object that has been deleted or whose identifier has since changed is looked up
        // afresh. A cached null is a known absence and returns at once.
        if (object && (object->isDeleted() || !object->hasIdentifier(identifier)))
            object = nullptr; // changed since: ask the store
        else if (!object)
            return nullptr;
    }
    if (!object) {
        object = m_empty.contains(entity.root())
            ? m_context->registeredObjectWithIdentifier(*entity.root(), identifier)
            : m_context->objectWithIdentifier(*entity.root(), identifier);
        known.insert(identifier, object);
    }
    // The hierarchy is shared by its root, so an object of a sibling entity is refused here.
    return object && object->entity().isKindOf(&entity) ? object : nullptr;
}

void PNPIdentityMap::remember(PNPManagedObject *object)
{
    const QString identifier = object->uniqueIdentifier();
    if (!identifier.isEmpty())
        m_known[object->entity().root()].insert(identifier, object);
}
