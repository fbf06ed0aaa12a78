#pragma once

#include "PNPIdentityMap.h"
#include "PNPJSONValue.h"
#include "PNPObjectMapping.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include <vector>

class PNPManagedObject;
class PNPManagedObjectContext;

// What one mapping run produced.
struct PNPMappingResult {
    QString errorMessage; // empty when the body could be mapped
    QList<PNPManagedObject *> objects; // stored mappings: the top-level objects, in the order of the JSON
    QVariantList values; // plain mappings: one QVariantMap per top-level object
    QStringList problems; // values the mapping skipped or cleared; each was reported as a handled exception
    bool succeeded() const { return errorMessage.isEmpty(); }
};

// Applies mappings to JSON, making or updating objects in one context (normally the mapping thread's).
// Objects are found by primary key before new ones are made, so an identifier maps to one object however
// often it occurs. Values of the wrong kind are cleared or skipped, never trusted; each such problem is
// reported to the crash reporter. Nothing is saved: the caller saves the context.
class PNPObjectMapper {
public:
    // Nested objects deeper than this are skipped (the service nests a handful of levels).
    static constexpr int maximumNesting = 32;

    explicit PNPObjectMapper(PNPManagedObjectContext *context);

    // Maps a top-level object, or each object of a top-level array, with the mapping. A target (an object of
    // the mapping's entity in this context) receives the top-level object instead of the object found by
    // its primary key. Any other top-level value is an error and changes nothing.
    PNPMappingResult map(
        PNPJSONValue body, const PNPObjectMapping &mapping, PNPManagedObject *target = nullptr);

private:
    std::vector<PNPJSONValue> &readObject(const PNPObjectMapping &mapping, PNPJSONValue object, int depth);
    void readMembers(
        const PNPObjectMapping &mapping, int node, PNPJSONValue object, std::vector<PNPJSONValue> &found);
    // The entity hierarchies whose objects the mapping looks up by identifier, nested mappings included,
    // each with the to-many relationships (property indexes) the mapping sets on them.
    static void addLookedUpHierarchies(const PNPObjectMapping &mapping,
        QHash<const PNPEntityDescription *, QList<int>> &hierarchies,
        QSet<const PNPObjectMapping *> &visited);
    // The identifiers of one entity hierarchy found in a body: each distinct text is made a QString once,
    // though a body names most (a board, a list, a member) many times.
    struct CollectedIdentifiers {
        QSet<QByteArrayView> seen; // views into the body's document
        QSet<QString> identifiers;
        void add(PNPJSONValue value);
    };
    void collectIdentifiers(PNPJSONValue object, const PNPObjectMapping &mapping, int depth,
        QHash<const PNPEntityDescription *, CollectedIdentifiers> &identifiers);
    PNPManagedObject *mapObject(
        PNPJSONValue object, const PNPObjectMapping &mapping, PNPManagedObject *target, int depth);
    QVariantMap mapPlainObject(PNPJSONValue object, const PNPObjectMapping &mapping);
    void applyAttributes(
        PNPManagedObject *object, const PNPObjectMapping &mapping, const std::vector<PNPJSONValue> &found);
    void applyRelationships(PNPManagedObject *object, const PNPObjectMapping &mapping,
        const std::vector<PNPJSONValue> &found, int depth);
    void applyConnections(PNPManagedObject *object, const PNPObjectMapping &mapping);
    void problem(const QString &description);
    void reportProblems();

    PNPManagedObjectContext *m_context;
    PNPIdentityMap m_identities;
    std::vector<std::vector<PNPJSONValue>> m_readings; // per nesting depth, reused
    // What the collecting pass read of each object, by its JSON node and mapping (where its slots start in
    // m_readAhead), so that the mapping pass reads no object twice.
    QHash<std::pair<const PNPJSONValue::Node *, const PNPObjectMapping *>, qsizetype> m_readAheadAt;
    std::vector<PNPJSONValue> m_readAhead;
    QStringList m_problems;
    QSet<QString> m_problemSet;
};
