#include "PNPIdentityMap.h"

#include "PNPManagedObjectContext.h"

#include <QVariantList>

#include <algorithm>

namespace {
// Queries always bind this many values (the last one repeated), so one prepared statement serves them all.
constexpr qsizetype kIdentifiersPerQuery = 256;
} // namespace

bool PNPIdentityMap::noneStored(const PNPEntityDescription &hierarchy)
{
    const PNPEntityDescription &root = *hierarchy.root();
    if (!m_empty.contains(&root) && m_context->fileHoldsNoIdentifiedObjects(root))
        m_empty.insert(&root);
    return m_empty.contains(&root);
}

void PNPIdentityMap::prefetch(const PNPEntityDescription &entity, const QSet<QString> &identifiers)
{
    const PNPEntityDescription &root = *entity.root();
    if (root.identifierIndex < 0 || m_empty.contains(&root))
        return;
    QHash<QString, PNPManagedObject *> &known = m_known[&root];
    QVariantList unknown;
    for (const QString &identifier : identifiers) {
        if (identifier.isEmpty() || known.contains(identifier))
            continue;
        if (PNPManagedObject *object = m_context->registeredObjectWithIdentifier(root, identifier))
            known.insert(identifier, object);
        else
            unknown.append(identifier);
    }
    // In order, each query reads neighbouring index entries, and rows saved together (identifiers grow with
    // time) from neighbouring pages; in hash order every query would roam the whole file.
    std::sort(unknown.begin(), unknown.end(), [](const QVariant &a, const QVariant &b) {
        return *static_cast<const QString *>(a.constData()) < *static_cast<const QString *>(b.constData());
    });
    const QString key = root.properties.at(root.identifierIndex).name;
    for (qsizetype start = 0; start < unknown.size(); start += kIdentifiersPerQuery) {
        QVariantList chunk = unknown.mid(start, kIdentifiersPerQuery);
        while (chunk.size() < kIdentifiersPerQuery)
            chunk.append(chunk.constLast());
        const QList<PNPManagedObject *> found
            = m_context->executeFetchRequest({ &root, PNPPredicate::in(key, chunk), {}, -1 });
        for (PNPManagedObject *object : found)
            known.insert(object->uniqueIdentifier(), object);
    }
    for (const QVariant &identifier : std::as_const(unknown))
        if (!known.contains(identifier.toString()))
            known.insert(identifier.toString(), nullptr);
}

PNPManagedObject *PNPIdentityMap::find(const PNPEntityDescription &entity, const QString &identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    QHash<QString, PNPManagedObject *> &known = m_known[entity.root()];
    PNPManagedObject *object = nullptr;
    if (const auto entry = known.constFind(identifier); entry != known.constEnd()) {
        object = *entry;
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
    return object && object->entity().isKindOf(&entity) ? object : nullptr;
}

void PNPIdentityMap::remember(PNPManagedObject *object)
{
    const QString identifier = object->uniqueIdentifier();
    if (!identifier.isEmpty())
        m_known[object->entity().root()].insert(identifier, object);
}
