/*
 * Property checks that the libFuzzer target and the corpus replay test run on each response body.
 * A body first goes through parserProblem, which round-trips it through the reader and writer. It
 * is then mapped with six mappings and once more onto a seeded target card. All of this uses one
 * FuzzStore kept behind a static pointer, which swaps in a fresh SQLite file every kFodiesPerStore
 * bodies and seeds each new file with a named board and an unnamed card. After each mapping,
 * outcomeProblem checks the store, and at the end the seeded board must still hold its name unless
 * the body mentions its identifier.
 */
#include "MappingFuzzChecks.h"

#include "PNPJSONParser.h"
#include "PNPMappingProvider.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPResponseMapper.h"

#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Bodies mapped into one store before it is replaced, so that it does not grow without end.
constexpr int kBodiesPerStore = 2000;
// The seeded board's identifier; the last check in mappingProblem expects this board unchanged
// unless the written-back body contains "untouched".
const QString kUntouchedIdentifier = u"untouched-by-any-body"_s;

struct FuzzStore {
    // Declared before store, so on delete the store is destroyed first and the folder, with every
    // fuzzN.sqlite file in it, is removed afterwards.
    QTemporaryDir dir;
    std::unique_ptr<PNPPersistentStore> store;
    int bodies = 0;
    int generation = 0;
    qint64 targetCardId = 0;

    PNPManagedObjectContext *context()
    {
        // The body that creates a store counts as its first, so each store serves exactly
        // kBodiesPerStore bodies: calls 2 to 2000 find bodies at 1 to 1999, and call 2001 finds
        // 2000 and replaces the store.
        if (!store || bodies++ >= kBodiesPerStore) {
            // The old store is destroyed before the next one opens; its file stays in the folder
            // until the folder goes.
            store.reset();
            store = std::make_unique<PNPPersistentStore>(
                PNPModelRegistry::model(), dir.filePath(u"fuzz%1.sqlite"_s.arg(generation++)));
            if (!store->open())
                qFatal("couldn't open the fuzzing store");
            PNPPersistentStore::setDefaultStore(store.get());
            bodies = 1;
            auto *board = PNPBoard::insertNew(store->mainContext());
            board->setIdentifier(kUntouchedIdentifier);
            board->setName(u"Untouched"_s);
            auto *card = PNPCard::insertNew(store->mainContext());
            card->setName(u"Target"_s);
            // The seed must be saved: outcomeProblem fails any body after which the context still
            // has changes, so unsaved seed objects would be reported against the first body.
            if (!board->save())
                qFatal("couldn't save the fuzzing store");
            // Taken after the save; mappingProblem maps each body onto this card and expects a
            // top-level object to land on it.
            targetCardId = card->objectId();
        }
        return store->mainContext();
    }
};

// Never destroyed: the store must not outlive Qt's SQL driver registry at exit. Its temporary folder is
// removed by endMappingFuzzing().
FuzzStore *&fuzzStorePointer()
{
    // Returning a reference to the pointer lets endMappingFuzzing delete and null it, and
    // mappingProblem build a new FuzzStore if it is called again afterwards.
    static FuzzStore *store = new FuzzStore;
    return store;
}

// Checks the reader and writer; `decoded` receives the document as written back (its strings unescaped).
QString parserProblem(QByteArrayView input, QByteArray &decoded)
{
    const PNPJSONDocument document = PNPJSONParser::objectFromString(input);
    // Invalid text and scalar roots have nothing to round-trip and are not a problem here; decoded
    // then stays empty, and mappingProblem still maps the body.
    if (!document.isValid() || (!document.root().isObject() && !document.root().isArray()))
        return {};
    const QVariant values = document.root().toVariant();
    QString error;
    const QByteArray written = PNPJSONParser::stringFromObject(values, &error);
    if (!error.isEmpty())
        return u"a parsed document cannot be written: "_s + error;
    const PNPJSONDocument reread = PNPJSONParser::objectFromString(written, &error);
    if (!reread.isValid())
        return u"a written document cannot be read again: "_s + error;
    // The two QVariant trees must be equal, so no value, key or nesting may change between reading
    // and writing.
    if (reread.root().toVariant() != values)
        return u"a document changed on its way through the writer"_s;
    // Set only after a full round trip, so the "untouched" search in mappingProblem also sees
    // names the body spelled with escapes.
    decoded = written;
    return {};
}

QString outcomeProblem(
    const PNPMappingOutcome &outcome, PNPManagedObjectContext *context, const QString &mapping)
{
    // Checked before success, so a failed mapping that still leaves edits in the context is
    // reported too.
    if (context->hasChanges())
        return mapping + u": the mapping left unsaved changes ("_s + outcome.errorMessage + u')';
    // A failed mapping that left nothing behind is acceptable.
    if (!outcome.succeeded())
        return {};
    const QList<PNPManagedObject *> objects = outcome.objectsInContext(context);
    // Fewer objects than ids means some reported id did not resolve in this context.
    if (objects.size() != outcome.objectIds.size())
        return mapping + u": a mapped object is not in the store"_s;
    for (PNPManagedObject *object : objects) {
        const QString identifier = object->uniqueIdentifier();
        // Each mapped object that has an identifier must be the very object the context returns
        // for that identifier under its entity's root, so duplicates show up as a different
        // pointer.
        if (!identifier.isEmpty()
            && context->objectWithIdentifier(*object->entity().root(), identifier) != object)
            return mapping + u": two objects share the identifier "_s + identifier;
    }
    return {};
}
} // namespace

QString mappingProblem(QByteArrayView input)
{
    // Rebuilds the store after endMappingFuzzing, which the corpus test calls only once at the
    // end.
    if (!fuzzStorePointer())
        fuzzStorePointer() = new FuzzStore;
    QByteArray decoded;
    if (QString problem = parserProblem(input, decoded); !problem.isEmpty())
        return problem;

    FuzzStore &fuzz = *fuzzStorePointer();
    // Fetching the context counts this body toward the store's replacement.
    PNPManagedObjectContext *context = fuzz.context();
    const PNPMappingProvider &provider = PNPMappingProvider::shared();
    static const QStringList others { u"PNPList"_s, u"PNPMember"_s, u"PNPOrganization"_s, u"PNPChecklist"_s,
        u"PNPBoardMembership"_s, u"PNPLabel"_s };
    // The fourth mapping depends on the body length: a 13-byte body takes others.at(13 % 6) =
    // others.at(1), "PNPMember", so bodies of different lengths try different mappings.
    QList<const PNPObjectMapping *> mappings { provider.mappingForClass(u"PNPBoard"_s),
        provider.mappingForClass(u"PNPCard"_s), provider.mappingForClass(u"PNPAction"_s),
        provider.mappingForClass(others.at(input.size() % others.size())), &provider.boardSummaryMapping(),
        &provider.valueMapping() };
    for (const PNPObjectMapping *mapping : mappings) {
        // A target id of 0 maps without a target; every mapping runs on the same context, so later
        // mappings see what earlier ones stored.
        const PNPMappingOutcome outcome = PNPResponseMapper::mapResponse(input, *mapping, 0, context);
        if (QString problem = outcomeProblem(outcome, context, mapping->name()); !problem.isEmpty())
            return problem;
    }
    const PNPMappingOutcome onto = PNPResponseMapper::mapResponse(
        input, *provider.mappingForClass(u"PNPCard"_s), fuzz.targetCardId, context);
    if (QString problem = outcomeProblem(onto, context, u"PNPCard onto a target"_s); !problem.isEmpty())
        return problem;
    // Parsed again because parserProblem does not report the root's kind; only an object root must
    // end up on the target card.
    const bool topLevelObject = PNPJSONParser::objectFromString(input).root().isObject();
    if (onto.succeeded() && topLevelObject && !onto.objectIds.isEmpty()
        && onto.objectIds.first() != fuzz.targetCardId)
        return u"the top-level object was not mapped onto the target"_s;

    const PNPBoard *untouched = PNPBoard::findByIdentifier(kUntouchedIdentifier, context);
    // With an empty decoded (invalid or scalar body) the board is always required to be present
    // and named "Untouched".
    if (!decoded.contains("untouched") && (!untouched || untouched->name() != u"Untouched"))
        return u"an object the body never named was changed"_s;
    return {};
}

void endMappingFuzzing()
{
    // Deleting the FuzzStore closes its store and removes the temporary folder.
    delete fuzzStorePointer();
    fuzzStorePointer() = nullptr;
}
