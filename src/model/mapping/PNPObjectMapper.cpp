/*
 * Turns a JSON body into managed objects, or into plain value maps, in two passes. First, when any
 * entity hierarchy the mapping looks up already has stored objects, collectIdentifiers walks the
 * body with each nested mapping. It reads each object's slots once, caches them in m_readAhead
 * under the object's node and mapping, and gathers primary keys and connection identifiers per
 * hierarchy root so the identity map can prefetch them. Then mapObject reads each object, from
 * that cache when it is there, finds or inserts the object, and applies attributes, relationships
 * and connections in that order. Problems are deduplicated, returned with the result and reported
 * at the end of each run, which also clears the cache.
 */
#include "PNPObjectMapper.h"

#include "PNPAttributeConverter.h"
#include "PNPCrashReporter.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"

namespace {
// Problems reported one by one per run; the rest are summed up in one report.
constexpr qsizetype kReportedProblems = 10;

// The identifier a JSON value names: a non-empty string or an integer.
QString identifierFrom(PNPJSONValue value)
{
    // Any other kind gives a null QString, and an empty JSON string gives an empty one; callers
    // test isEmpty, so both count as no identifier.
    if (value.isString())
        return value.toString();
    if (value.isInteger())
        return QString::number(value.toInteger());
    return {};
}

} // namespace

// Arrays are added element by element, nested arrays included. Strings are deduplicated on their
// raw UTF-8 bytes before any QString is made; integers skip that check and rely on the QSet alone.
void PNPObjectMapper::CollectedIdentifiers::add(PNPJSONValue value)
{
    if (value.isArray()) {
        for (PNPJSONValue element : value.elements())
            add(element);
        return;
    }
    if (value.isString()) {
        const std::string_view text = value.utf8();
        const QByteArrayView view(text.data(), qsizetype(text.size()));
        // Empty strings are never identifiers, and text already seen costs no conversion.
        if (view.isEmpty() || seen.contains(view))
            return;
        seen.insert(view);
    }
    if (QString identifier = identifierFrom(value); !identifier.isEmpty())
        identifiers.insert(identifier);
}

// readObject indexes m_readings by depth, and both recursive readers stop once depth exceeds
// maximumNesting, so this size covers every depth they reach.
PNPObjectMapper::PNPObjectMapper(PNPManagedObjectContext *context)
    : m_context(context)
    , m_identities(context)
    , m_readings(maximumNesting + 2)
{
}

PNPMappingResult PNPObjectMapper::map(
    PNPJSONValue body, const PNPObjectMapping &mapping, PNPManagedObject *target)
{
    PNPMappingResult result;
    // Rejected before anything is read or changed; no problem is recorded for it.
    if (!body.isObject() && !body.isArray()) {
        result.errorMessage = QStringLiteral("Expected an object or an array to map as %1, got %2")
                                  .arg(mapping.name(), PNPAttributeConverter::kindName(body));
        return result;
    }
    // A target of the wrong entity is a programming error, so it throws rather than returning an
    // error message.
    if (target && (!mapping.entity() || !target->entity().isKindOf(mapping.entity())))
        throw PNPInternalInconsistencyException(QStringLiteral("A %1 cannot be the target of the %2 mapping")
                                                    .arg(target->entity().name, mapping.name()));

    // A skipped element (mapObject returned null) adds nothing, so result.objects can be shorter
    // than the JSON array.
    const auto mapOne = [&](PNPJSONValue object, PNPManagedObject *onto) {
        if (!object.isObject()) {
            problem(QStringLiteral("%1: an array element that is %2 was skipped")
                        .arg(mapping.name(), PNPAttributeConverter::kindName(object)));
            return;
        }
        if (!mapping.entity()) {
            result.values.append(mapPlainObject(object, mapping));
        } else if (PNPManagedObject *mapped = mapObject(object, mapping, onto, 0)) {
            result.objects.append(mapped);
        }
    };

    // Kept for the rest of the run, so it covers both the prefetch and the mapping pass.
    const PNPManagedObjectContext::ReadSnapshot snapshot(m_context);
    // Objects are looked up by identifier, a few hundred per query, all collected first. Into a store that
    // holds none of the kinds looked up (the first load), every lookup misses: nothing to collect.
    QHash<const PNPEntityDescription *, QList<int>> hierarchies;
    if (mapping.entity()) {
        QSet<const PNPObjectMapping *> visited;
        addLookedUpHierarchies(mapping, hierarchies, visited);
    }
    // Every hierarchy is asked, not only up to the first stored one: the identity map keeps each answer.
    bool anyStored = false;
    // noneStored is called before the ||, so it runs for every hierarchy even after one has been
    // found stored.
    for (auto it = hierarchies.cbegin(); it != hierarchies.cend(); ++it)
        anyStored = !m_identities.noneStored(*it.key()) || anyStored;
    if (anyStored) {
        QHash<const PNPEntityDescription *, CollectedIdentifiers> identifiers;
        if (body.isObject())
            collectIdentifiers(body, mapping, 0, identifiers);
        for (PNPJSONValue element : body.elements())
            if (element.isObject())
                collectIdentifiers(element, mapping, 0, identifiers);
        // Each root gets its own prefetch, together with the to-many property indexes recorded for
        // it.
        for (auto it = identifiers.cbegin(); it != identifiers.cend(); ++it)
            m_identities.prefetch(*it.key(), it->identifiers, hierarchies.value(it.key()));
    }
    // Only a top-level object receives the target; array elements are always found by primary key
    // or inserted.
    if (body.isObject())
        mapOne(body, target);
    for (PNPJSONValue element : body.elements())
        mapOne(element, nullptr);

    // The cached offsets refer to this body's nodes, so they must not outlive the run. Problems
    // are copied into the result before reportProblems clears them.
    m_readAheadAt.clear();
    m_readAhead.clear();
    result.problems = m_problems;
    reportProblems();
    return result;
}

// Returns the buffer for this depth, which is valid only until the next read at the same depth.
// mapObject reaches nested objects at depth + 1, so a caller's reading stays intact while its
// relationships are mapped.
std::vector<PNPJSONValue> &PNPObjectMapper::readObject(
    const PNPObjectMapping &mapping, PNPJSONValue object, int depth)
{
    std::vector<PNPJSONValue> &found = m_readings[std::size_t(depth)];
    const auto count = std::size_t(mapping.slotCount());
    if (const auto read = m_readAheadAt.constFind({ object.node(), &mapping });
        read != m_readAheadAt.constEnd()) {
        // The collecting pass stored exactly slotCount values from this offset for this node and
        // mapping.
        const auto first = m_readAhead.cbegin() + *read;
        found.assign(first, first + std::ptrdiff_t(count));
        return found;
    }
    found.assign(count, PNPJSONValue());
    readMembers(mapping, 0, object, found);
    return found;
}

// Makes one pass over the object's members and finds each key in the mapping's sorted key tree.
// For example, the rows "prefs.voting" and "prefs.comments" share the node "prefs", so that
// member's object is walked once and fills both slots. Keys that are absent leave their slots
// missing, and a repeated key overwrites the earlier value.
void PNPObjectMapper::readMembers(
    const PNPObjectMapping &mapping, int node, PNPJSONValue object, std::vector<PNPJSONValue> &found)
{
    for (const PNPJSONValue::Member &member : object.members()) {
        const int child = mapping.childNode(node, member.key);
        if (child < 0)
            continue;
        const PNPObjectMapping::KeyNode &keyNode = mapping.keyNode(child);
        for (int slot : keyNode.slotIndexes)
            found[std::size_t(slot)] = member.value;
        // Descends only where a longer key path continues and the value is an object; otherwise
        // the nested paths stay missing.
        if (!keyNode.children.empty() && member.value.isObject())
            readMembers(mapping, child, member.value, found);
    }
}

void PNPObjectMapper::addLookedUpHierarchies(const PNPObjectMapping &mapping,
    QHash<const PNPEntityDescription *, QList<int>> &hierarchies, QSet<const PNPObjectMapping *> &visited)
{
    // The visited set stops mappings that relate to each other from recursing without end.
    if (visited.contains(&mapping))
        return;
    visited.insert(&mapping);
    // Only mappings with a primary key make their entity's root hierarchy looked up. Their to-many
    // properties are recorded only when the mapping's entity is that root itself.
    if (mapping.hasPrimaryKey()) {
        QList<int> &toMany = hierarchies[mapping.entity()->root()];
        const auto add = [&](bool isToMany, int index) {
            if (isToMany && mapping.entity() == mapping.entity()->root() && !toMany.contains(index))
                toMany.append(index);
        };
        for (const PNPObjectMapping::Relationship &relationship : mapping.relationships())
            add(relationship.toMany, relationship.propertyIndex);
        for (const PNPObjectMapping::Connection &connection : mapping.connections())
            add(connection.toMany, connection.propertyIndex);
    }
    // operator[] registers each connection's destination hierarchy with no to-many properties,
    // since connected objects are only found, never mapped.
    for (const PNPObjectMapping::Connection &connection : mapping.connections())
        hierarchies[connection.destination->root()];
    for (const PNPObjectMapping::Relationship &relationship : mapping.relationships())
        addLookedUpHierarchies(*relationship.mapping, hierarchies, visited);
}

void PNPObjectMapper::collectIdentifiers(PNPJSONValue object, const PNPObjectMapping &mapping, int depth,
    QHash<const PNPEntityDescription *, CollectedIdentifiers> &identifiers)
{
    // This uses the same cutoff as mapObject, so every object the mapping pass reads was cached
    // here.
    if (depth > maximumNesting)
        return;
    const std::vector<PNPJSONValue> &found = readObject(mapping, object, depth);
    // The offset is taken before the append, so it points at this object's first slot.
    m_readAheadAt.insert({ object.node(), &mapping }, qsizetype(m_readAhead.size()));
    m_readAhead.insert(m_readAhead.end(), found.begin(), found.end());
    // A primary-key slot exists only for a stored mapping, so entity() is non-null here.
    if (mapping.primaryKeySlot() >= 0)
        identifiers[mapping.entity()->root()].add(found[std::size_t(mapping.primaryKeySlot())]);
    for (const PNPObjectMapping::Connection &connection : mapping.connections())
        for (int slot : connection.sourceSlots)
            identifiers[connection.destination->root()].add(found[std::size_t(slot)]);
    // found is this depth's buffer, and the recursion reads into depth + 1, so the buffer stays
    // valid across this loop.
    for (const PNPObjectMapping::Relationship &relationship : mapping.relationships()) {
        const PNPJSONValue value = found[std::size_t(relationship.slot)];
        if (value.isObject())
            collectIdentifiers(value, *relationship.mapping, depth + 1, identifiers);
        for (PNPJSONValue element : value.elements())
            if (element.isObject())
                collectIdentifiers(element, *relationship.mapping, depth + 1, identifiers);
    }
}

PNPManagedObject *PNPObjectMapper::mapObject(
    PNPJSONValue json, const PNPObjectMapping &mapping, PNPManagedObject *target, int depth)
{
    // Unlike collectIdentifiers, this also records a problem for the skipped object.
    if (depth > maximumNesting) {
        problem(QStringLiteral("%1: an object nested deeper than %2 levels was skipped")
                    .arg(mapping.name())
                    .arg(maximumNesting));
        return nullptr;
    }
    const std::vector<PNPJSONValue> &found = readObject(mapping, json, depth);
    PNPManagedObject *object = target;
    // A target takes the place of the lookup; a mapping without a primary key always inserts a new
    // object.
    if (!object && mapping.hasPrimaryKey()) {
        const QString identifier = identifierFrom(found[std::size_t(mapping.primaryKeySlot())]);
        if (identifier.isEmpty()) {
            problem(QStringLiteral("%1: an object without an identifier was skipped").arg(mapping.name()));
            return nullptr;
        }
        // A miss falls through to an insert. The new object gets its identifier in
        // applyAttributes, which also remembers it.
        object = m_identities.find(*mapping.entity(), identifier);
    }
    if (!object)
        object = m_context->insertObject(*mapping.entity());
    // Attributes come first because applyConnections reads the identifier attributes they have
    // just set.
    applyAttributes(object, mapping, found);
    applyRelationships(object, mapping, found, depth);
    applyConnections(object, mapping);
    return object;
}

QVariantMap PNPObjectMapper::mapPlainObject(PNPJSONValue json, const PNPObjectMapping &mapping)
{
    // Always read at depth 0; relationships are never followed for a plain mapping, and missing
    // values are left out of the map.
    const std::vector<PNPJSONValue> &found = readObject(mapping, json, 0);
    QVariantMap values;
    for (const PNPObjectMapping::Attribute &attribute : mapping.attributes())
        if (const PNPJSONValue value = found[std::size_t(attribute.slot)]; !value.isMissing())
            values.insert(attribute.name, value.toVariant());
    return values;
}

void PNPObjectMapper::applyAttributes(
    PNPManagedObject *object, const PNPObjectMapping &mapping, const std::vector<PNPJSONValue> &found)
{
    for (const PNPObjectMapping::Attribute &attribute : mapping.attributes()) {
        const PNPJSONValue value = found[std::size_t(attribute.slot)];
        // A key absent from the JSON keeps the stored value.
        if (value.isMissing())
            continue;
        if (attribute.propertyIndex == mapping.primaryKeyIndex()) {
            // The identifier only ever changes to another usable identifier.
            const QString identifier = identifierFrom(value);
            // The identifier is not changed when the JSON value is unusable or already the
            // object's own.
            if (identifier.isEmpty() || object->hasIdentifier(identifier))
                continue;
            // Only a target changes identifier. Another object that already has it (the same object, mapped
            // from elsewhere before this answer arrived) gives way: one object per identifier.
            if (PNPManagedObject *other = m_identities.find(*mapping.entity()->root(), identifier);
                other && other != object) {
                problem(QStringLiteral(
                    "%1: the object mapped onto took the identifier of another one, which was removed")
                            .arg(mapping.name()));
                m_context->deleteObject(other);
            }
            object->setValue(attribute.propertyIndex, identifier);
            // The object is remembered under its new identifier, so later lookups in this run find
            // it.
            m_identities.remember(object);
            continue;
        }
        const PNPAttributeConverter::Result converted = PNPAttributeConverter::convert(value, attribute.type);
        // An unconvertible value still writes converted.value, which is how the stored value is
        // cleared.
        if (!converted.convertible)
            problem(QStringLiteral("%1.%2: %3 cannot be stored there; the value was cleared")
                        .arg(mapping.name(), attribute.name, PNPAttributeConverter::kindName(value)));
        object->setAttribute(attribute.propertyIndex, converted.value);
    }
}

void PNPObjectMapper::applyRelationships(PNPManagedObject *object, const PNPObjectMapping &mapping,
    const std::vector<PNPJSONValue> &found, int depth)
{
    for (const PNPObjectMapping::Relationship &relationship : mapping.relationships()) {
        const PNPJSONValue value = found[std::size_t(relationship.slot)];
        // A missing or null value leaves the relationship as it was.
        if (value.isMissing() || value.isNull())
            continue;
        // Rejects a to-many that is not an array, and a to-one that is not an object, for example
        // a to-one given an array.
        if (relationship.toMany != value.isArray() || (!relationship.toMany && !value.isObject())) {
            problem(
                QStringLiteral("%1.%2: expected %3, got %4; the relationship was left as it was")
                    .arg(mapping.name(), relationship.name, relationship.toMany ? u"an array" : u"an object",
                        PNPAttributeConverter::kindName(value)));
            continue;
        }
        if (!relationship.toMany) {
            // The previous object is taken before mapping, so it can be deleted once it has been
            // replaced.
            PNPManagedObject *previous = object->toOne(relationship.propertyIndex);
            PNPManagedObject *related = mapObject(value, *relationship.mapping, nullptr, depth + 1);
            // A related object that was skipped leaves the old link in place.
            if (!related)
                continue;
            object->setToOne(relationship.propertyIndex, related);
            // An object without identifier belongs to its owner alone: the one replaced would be left behind.
            if (previous && previous != related && !relationship.mapping->hasPrimaryKey())
                m_context->deleteObject(previous);
            continue;
        }
        // The to-many is replaced as a whole. Skipped elements drop out, so an array whose
        // elements are all invalid empties the relationship.
        QList<PNPManagedObject *> related;
        related.reserve(value.size());
        for (PNPJSONValue element : value.elements()) {
            if (!element.isObject()) {
                problem(
                    QStringLiteral("%1.%2: an element that is %3 was skipped")
                        .arg(mapping.name(), relationship.name, PNPAttributeConverter::kindName(element)));
                continue;
            }
            if (PNPManagedObject *mapped = mapObject(element, *relationship.mapping, nullptr, depth + 1))
                related.append(mapped);
        }
        object->setToMany(relationship.propertyIndex, related);
    }
}

void PNPObjectMapper::applyConnections(PNPManagedObject *object, const PNPObjectMapping &mapping)
{
    for (const PNPObjectMapping::Connection &connection : mapping.connections()) {
        // Reads the stored attribute, not the JSON, so a key absent from this body still connects
        // through the value already stored.
        const PNPAttributeValue &key = object->attribute(connection.attributeIndex);
        if (!key.isValid())
            continue;
        if (!connection.toMany) {
            // A miss sets the to-one to null.
            object->setToOne(
                connection.propertyIndex, m_identities.find(*connection.destination, key.toString()));
            continue;
        }
        // Identifiers with no object in the identity map are left out of the list.
        QList<PNPManagedObject *> related;
        const QVariantList identifiers = key.toVariant().toList();
        for (const QVariant &identifier : identifiers)
            if (PNPManagedObject *found = m_identities.find(*connection.destination, identifier.toString()))
                related.append(found);
        object->setToMany(connection.propertyIndex, related);
    }
}

void PNPObjectMapper::problem(const QString &description)
{
    // Identical texts are kept once, in the order they first occurred.
    if (!m_problemSet.contains(description)) {
        m_problemSet.insert(description);
        m_problems.append(description);
    }
}

void PNPObjectMapper::reportProblems()
{
    // For example, 13 problems give ten single reports and one report of "3 more problems in the
    // same response".
    for (qsizetype i = 0; i < std::min(m_problems.size(), kReportedProblems); ++i)
        PNPCrashReporter::reportHandledException(QStringLiteral("PNPMappingProblem"), m_problems.at(i));
    if (m_problems.size() > kReportedProblems)
        PNPCrashReporter::reportHandledException(QStringLiteral("PNPMappingProblem"),
            QStringLiteral("%1 more problems in the same response")
                .arg(m_problems.size() - kReportedProblems));
    // Cleared so the next run starts with no problems counted.
    m_problems.clear();
    m_problemSet.clear();
}
