/*
 * Exercises PNPPersistentStore and its managed object contexts on an SQLite file in a temporary
 * directory. The tests cover read-back of values and relationships, one object per identifier,
 * change tracking, fetches, deletion, merges from background contexts, observers, damaged files
 * and old index layouts, large and failed saves, read snapshots and PNPObjectIdList. init deletes
 * the file and calls reopen. reopen drops the old store, opens a new one on the same file and
 * makes it the default, so calls made without a context use its main context. Calling reopen
 * mid-test makes later reads come from the file instead of from objects already in memory.
 */
#include "PNPInternalInconsistencyException.h"
#include "PNPModelRegistry.h"
#include "PNPObjectIdList.h"
#include "PNPPersistentStore.h"
#include "PNPSqliteConnection.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <numeric>

class TestStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void valuesAndRelationshipsSurviveReopening();
    void oneObjectPerIdentifier();
    void localCardsAreCards();
    void boardSaveCountsLists();
    void changedValuesSinceLastSave();
    void valuesCompareAsTheirAttributeTypeHoldsThem_data();
    void valuesCompareAsTheirAttributeTypeHoldsThem();
    void fetchSeesUnsavedChanges();
    void deletingNullifiesRelationships();
    void backgroundSaveIsMergedIntoMain();
    void storedValuesWinOverUnsavedOnes();
    void observersSeeKeyAndToManyChanges();
    void observersEndWithTheirOwner();
    void deleteAndRecreateEmptiesTheStore();
    void damagedFileIsReplaced();
    void damagedPageIsFoundAfterOpeningAndReplacedNextTime();
    void negatedEqualityMatchesEmptyKeys();
    void indexesOfAnOlderLayoutAreReplaced();
    void unknownKeysAreProgrammingErrors();
    void savesOfAnySizeAreWrittenInFull_data();
    void savesOfAnySizeAreWrittenInFull();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void readsOfASnapshotSeeOneStateOfTheFile();
    void idListsKeepMembershipAsTheyGrowAndShrink();

private:
    void reopen();
    PNPManagedObjectContext *context() const { return m_store->mainContext(); }

    // One directory serves every test of the object; init removes the store file from it to start
    // empty.
    QTemporaryDir m_dir;
    std::unique_ptr<PNPPersistentStore> m_store;
};

void TestStore::init()
{
    QVERIFY(m_dir.isValid());
    // The file from the previous test is still in the shared directory, so it is removed to start
    // from an empty store.
    QFile::remove(m_dir.filePath(QStringLiteral("store.sqlite")));
    reopen();
}

void TestStore::cleanup()
{
    m_store.reset();
}

void TestStore::reopen()
{
    // The old store is destroyed before the new one is created, so only one store has the file
    // open at a time.
    m_store.reset();
    m_store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), m_dir.filePath(QStringLiteral("store.sqlite")));
    QString error;
    QVERIFY2(m_store->open(&error), qPrintable(error));
    // Makes the calls that take no context use this store's main context.
    PNPPersistentStore::setDefaultStore(m_store.get());
}

void TestStore::valuesAndRelationshipsSurviveReopening()
{
    // Millisecond precision and a UTC offset, to show neither is lost on the round trip.
    const QDateTime due
        = QDateTime::fromString(QStringLiteral("2026-03-04T05:06:07.089Z"), Qt::ISODateWithMs);
    auto *board = PNPBoard::insertNew();
    board->setIdentifier(QStringLiteral("b1"));
    board->setName(QStringLiteral("Plans"));
    board->setClosed(false);
    auto *list = PNPList::insertNew();
    list->setIdentifier(QStringLiteral("l1"));
    list->setPos(16384.5);
    list->setBoard(board);
    auto *card = PNPCard::insertNew();
    card->setIdentifier(QStringLiteral("c1"));
    card->setName(QStringLiteral("Ünïcode ✓"));
    card->setDue(due);
    card->setIdShort(42);
    card->setLabels({ QVariantMap { { QStringLiteral("color"), QStringLiteral("red") } } });
    card->setList(list);
    card->setBoard(board);
    auto *member = PNPMember::insertNew();
    member->setIdentifier(QStringLiteral("m1"));
    card->addMembersObject(member);
    auto *cover = PNPAttachment::insertNew();
    cover->setIdentifier(QStringLiteral("a1"));
    // Explicit length, so the leading zero byte is kept rather than ending the data.
    cover->setFile(QByteArray("\x00\x01\x02", 3));
    card->setCoverAttachment(cover);
    // Saving through the board writes everything inserted in the context, card, member and
    // attachment included.
    QVERIFY(board->save());

    reopen();
    PNPCard *loaded = PNPCard::findByIdentifier(QStringLiteral("c1"));
    QVERIFY(loaded);
    QCOMPARE(loaded->name(), QStringLiteral("Ünïcode ✓"));
    QCOMPARE(loaded->due(), due);
    QCOMPARE(loaded->idShort(), 42);
    QCOMPARE(
        loaded->labels().first().toMap().value(QStringLiteral("color")).toString(), QStringLiteral("red"));
    // desc was never set, so after reopening it has no value at all rather than an empty one.
    QVERIFY(!loaded->hasValue(PNPCard::descKey));
    QCOMPARE(loaded->list()->identifier(), QStringLiteral("l1"));
    QCOMPARE(loaded->list()->pos(), 16384.5);
    // Inverse relationships are rebuilt from the file: the board's cards, the member's cards and
    // the attachment's covered card all lead back to the loaded card.
    QCOMPARE(loaded->board()->cards(), QList<PNPCard *> { loaded });
    QCOMPARE(loaded->members().size(), 1);
    QCOMPARE(loaded->members().first()->cards(), QList<PNPCard *> { loaded });
    QCOMPARE(loaded->coverAttachment()->file(), QByteArray("\x00\x01\x02", 3));
    QCOMPARE(loaded->coverAttachment()->cardCovering(), loaded);
    QVERIFY(!loaded->hasChanges());
}

void TestStore::oneObjectPerIdentifier()
{
    auto *card = PNPCard::insertNew();
    card->setIdentifier(QStringLiteral("same"));
    // Lookup by identifier finds the object even before it is saved.
    QCOMPARE(PNPCard::findByIdentifier(QStringLiteral("same")), card);
    QVERIFY(card->save());
    QCOMPARE(PNPCard::findByIdentifier(QStringLiteral("same")), card);
    QCOMPARE(PNPCard::findAll(), QList<PNPCard *> { card });

    reopen();
    PNPCard *first = PNPCard::findByIdentifier(QStringLiteral("same"));
    QVERIFY(first);
    QCOMPARE(PNPCard::findByIdentifier(QStringLiteral("same")), first);
    QCOMPARE(PNPCard::findFirstByAttribute(QStringLiteral("identifier"), QStringLiteral("same")), first);
    // Identifiers are looked up per entity, so a list with the same identifier is not found.
    QVERIFY(!PNPList::findByIdentifier(QStringLiteral("same")));
}

void TestStore::localCardsAreCards()
{
    auto *list = PNPList::insertNew();
    list->setIdentifier(QStringLiteral("l1"));
    auto *card = PNPCard::insertNew();
    card->setIdList(QStringLiteral("l1"));
    card->setList(list);
    auto *local = PNPLocalCard::insertNew();
    local->setIdList(QStringLiteral("l1"));
    local->setDateCreated(QDateTime::currentDateTimeUtc());
    local->setList(list);
    QVERIFY(list->save());
    // A local card has an empty unique identifier until the service assigns one.
    QCOMPARE(local->uniqueIdentifier(), QString());

    reopen();
    const auto inList = PNPCard::findAll(PNPPredicate::equal(QStringLiteral("idList"), QStringLiteral("l1")));
    // Local cards are stored as cards, so a card fetch finds both, while a local card fetch finds
    // only the local one.
    QCOMPARE(inList.size(), 2);
    const auto localOnly = PNPLocalCard::findAll();
    QCOMPARE(localOnly.size(), 1);
    QVERIFY(dynamic_cast<PNPLocalCard *>(localOnly.first()));
    QCOMPARE(PNPList::findByIdentifier(QStringLiteral("l1"))->cards().size(), 2);
}

void TestStore::boardSaveCountsLists()
{
    auto *board = PNPBoard::insertNew();
    for (int i = 0; i < 3; ++i)
        PNPList::insertNew()->setBoard(board);
    QVERIFY(board->save());
    QCOMPARE(board->listCount(), 3);
    // Copied first, because removing lists changes the board's list collection while it is being
    // walked.
    const QList<PNPList *> lists = board->lists();
    for (PNPList *list : lists)
        board->removeListsObject(list);
    QVERIFY(board->save());
    // The count follows the removals on save and stays zero after reopening.
    QCOMPARE(board->listCount(), 0);
    reopen();
    QCOMPARE(PNPBoard::findAll().first()->listCount(), 0);
}

void TestStore::valuesCompareAsTheirAttributeTypeHoldsThem_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value"); // canonical
    QTest::addColumn<QVariant>("sameValue"); // another spelling of it
    QTest::addColumn<QVariant>("otherValue");

    const QDateTime instant(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC);
    const QVariantList labels { QVariantMap { { QStringLiteral("color"), QStringLiteral("green") } } };
    QTest::newRow("text") << "name" << QVariant(QStringLiteral("Ünïcødé ✓"))
                          << QVariant(QStringLiteral("Ünïcødé ✓").toUtf8())
                          << QVariant(QStringLiteral("Ünïcødé ✗"));
    // An empty string is a value of its own, distinct from having none.
    QTest::newRow("empty text is a value")
        << "name" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral("")) << QVariant();
    QTest::newRow("integer") << "idShort" << QVariant(qlonglong(42)) << QVariant(QStringLiteral("42"))
                             << QVariant(43);
    QTest::newRow("double") << "pos" << QVariant(16384.5) << QVariant(QStringLiteral("16384.5"))
                            << QVariant(16384.0);
    QTest::newRow("boolean") << "closed" << QVariant(true) << QVariant(1) << QVariant(false);
    // The same instant at another UTC offset is the same value; one millisecond later is not.
    QTest::newRow("date") << "due" << QVariant(instant) << QVariant(instant.toOffsetFromUtc(3600))
                          << QVariant(instant.addMSecs(1));
    QTest::newRow("list") << "labels" << QVariant(labels) << QVariant(labels)
                          << QVariant(QVariantList { QStringLiteral("green") });
}

void TestStore::valuesCompareAsTheirAttributeTypeHoldsThem()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QVariant, sameValue);
    QFETCH(QVariant, otherValue);

    auto *card = PNPCard::insertNew();
    card->setIdentifier(QStringLiteral("card"));
    // Set through its alternate spelling but read back in the attribute's canonical form.
    card->setValueForKey(sameValue, key);
    QCOMPARE(card->valueForKey(key), value);
    QVERIFY(card->save());

    // Setting the value already saved, in any spelling, leaves nothing to save.
    card->setValueForKey(value, key);
    QVERIFY(!card->hasChanges());
    card->setValueForKey(otherValue, key);
    QVERIFY(card->changedValues().contains(key));
    // The committed value keeps the saved one while an unsaved change is pending.
    QCOMPARE(card->committedValueForKey(key), value);
    card->setValueForKey(sameValue, key); // back to the saved value: nothing left to save
    QVERIFY(!card->hasChanges());

    reopen();
    QCOMPARE(PNPCard::findByIdentifier(QStringLiteral("card"))->valueForKey(key), value);
}

void TestStore::changedValuesSinceLastSave()
{
    auto *card = PNPCard::insertNew();
    card->setName(QStringLiteral("a"));
    card->setDue(QDateTime::currentDateTimeUtc());
    auto *list = PNPList::insertNew();
    QVERIFY(card->save());
    QVERIFY(card->changedValues().isEmpty());

    card->setName(QStringLiteral("b"));
    // Clearing a value counts as a change, and the change holds an invalid variant.
    card->setDue({});
    card->setList(list);
    card->setPos(3);
    card->setValue(PNPCard::posKey, QVariant()); // back to the saved (absent) value: not a change
    const QVariantMap changed = card->changedValues();
    // Keys come back sorted, and pos is missing because it returned to its saved state.
    QCOMPARE(changed.keys(),
        (QStringList { QStringLiteral("due"), QStringLiteral("list"), QStringLiteral("name") }));
    QVERIFY(!changed.value(QStringLiteral("due")).isValid());
    QCOMPARE(changed.value(QStringLiteral("list")).value<PNPManagedObject *>(), list);
    // Setting the card's list also marks the list's inverse cards relationship as changed.
    QVERIFY(list->changedValues().contains(QStringLiteral("cards")));
    QVERIFY(card->save());
    QVERIFY(card->changedValues().isEmpty());
}

void TestStore::fetchSeesUnsavedChanges()
{
    for (int i = 0; i < 4; ++i) {
        auto *card = PNPCard::insertNew();
        card->setIdentifier(QString::number(i));
        card->setIdList(QStringLiteral("l1"));
        card->setPos(100 - i);
        card->setClosed(false);
    }
    QVERIFY(context()->save());
    // Closing this card in memory removes it from the fetch below, though the file still has it
    // open.
    PNPCard::findByIdentifier(QStringLiteral("0"))->setClosed(true); // unsaved: no longer open
    // Inserted without an identifier, so it shows up as an empty string in the order.
    auto *unsaved = PNPCard::insertNew();
    unsaved->setIdList(QStringLiteral("l1"));
    unsaved->setPos(1);
    unsaved->setClosed(false);

    // Open cards of l1 sorted by ascending pos: the unsaved card at 1, then "3" at 97, "2" at 98
    // and "1" at 99; "0" at 100 is left out because it is closed in memory.
    const auto open = PNPCard::findAll(PNPPredicate::equal(QStringLiteral("idList"), QStringLiteral("l1"))
            && PNPPredicate::equal(QStringLiteral("closed"), false),
        { { QStringLiteral("pos"), true } });
    QStringList order;
    for (PNPCard *c : open)
        order.append(c->identifier());
    QCOMPARE(
        order, (QStringList { QString(), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1") }));
    // A limit of 2 caps the fetch at two results.
    QCOMPARE(context()->fetch<PNPCard>({}, { { QStringLiteral("pos"), false } }, 2).size(), 2);
}

void TestStore::deletingNullifiesRelationships()
{
    auto *board = PNPBoard::insertNew();
    auto *card = PNPCard::insertNew();
    auto *member = PNPMember::insertNew();
    card->setBoard(board);
    card->addMembersObject(member);
    auto *membership = PNPBoardMembership::insertNew();
    membership->setIdentifier(QStringLiteral("ms"));
    membership->setBoard(board);
    QVERIFY(context()->save());

    // Deleting the board clears the card's and the membership's link to it without deleting
    // either.
    context()->deleteObject(board);
    QVERIFY(!card->board());
    QVERIFY(!membership->board());
    // Deleting a member removes it from the card's to-many members.
    context()->deleteObject(member);
    QVERIFY(card->members().isEmpty());
    QVERIFY(context()->save());
    QVERIFY(PNPBoard::findAll().isEmpty());

    // After reopening, the card and the membership remain, and their links stay empty.
    reopen();
    QCOMPARE(PNPCard::findAll().size(), 1);
    QVERIFY(!PNPCard::findAll().first()->board());
    QVERIFY(PNPCard::findAll().first()->members().isEmpty());
    QVERIFY(!PNPBoardMembership::findByIdentifier(QStringLiteral("ms"))->board());
}

namespace {
// Runs the function on a thread of its own, with that thread's context, and waits for it.
template <class F> void onBackgroundThread(F &&function)
{
    // QThread::create runs the function on the new thread; store->contextForCurrentThread inside
    // it gives that thread's context.
    std::unique_ptr<QThread> thread(QThread::create(std::forward<F>(function)));
    thread->start();
    // Bounded, so a hung background save fails the test instead of blocking it.
    QVERIFY(thread->wait(10000));
}
} // namespace

void TestStore::backgroundSaveIsMergedIntoMain()
{
    auto *board = PNPBoard::insertNew();
    board->setIdentifier(QStringLiteral("b1"));
    board->setName(QStringLiteral("Old"));
    QVERIFY(board->save());
    QCOMPARE(board->cards().size(), 0); // loaded, so the merge must keep it in step

    // The main context announces merging another context's save through this signal.
    QSignalSpy merged(context(), &PNPManagedObjectContext::didMerge);
    onBackgroundThread([store = m_store.get()] {
        // Each thread gets a context of its own, separate from the main one.
        PNPManagedObjectContext *background = store->contextForCurrentThread();
        QVERIFY(background && background != store->mainContext());
        PNPBoard *b = PNPBoard::findByIdentifier(QStringLiteral("b1"), background);
        b->setName(QStringLiteral("New"));
        auto *card = PNPCard::insertNew(background);
        card->setIdentifier(QStringLiteral("c1"));
        card->setBoard(b);
        QVERIFY(background->save());
    });
    // The merge reaches the main context only once its event loop runs.
    QVERIFY(merged.wait(5000));
    QCOMPARE(board->name(), QStringLiteral("New"));
    QCOMPARE(board->cards().size(), 1);
    QCOMPARE(board->cards().first(), PNPCard::findByIdentifier(QStringLiteral("c1")));
    // Merged values count as saved, not as local changes.
    QVERIFY(!board->hasChanges());
}

void TestStore::storedValuesWinOverUnsavedOnes()
{
    auto *card = PNPCard::insertNew();
    card->setIdentifier(QStringLiteral("c1"));
    card->setName(QStringLiteral("saved"));
    QVERIFY(card->save());
    card->setName(QStringLiteral("mine"));
    card->setDesc(QStringLiteral("kept"));

    onBackgroundThread([store = m_store.get()] {
        PNPManagedObjectContext *background = store->contextForCurrentThread();
        PNPCard::findByIdentifier(QStringLiteral("c1"), background)->setName(QStringLiteral("theirs"));
        QVERIFY(background->save());
    });
    PNPCard::findAll(); // any fetch merges what other contexts saved
    // The stored name replaces the unsaved local one, while the unsaved desc survives and remains
    // the only pending change.
    QCOMPARE(card->name(), QStringLiteral("theirs"));
    QCOMPARE(card->desc(), QStringLiteral("kept"));
    QCOMPARE(card->changedValues().keys(), QStringList { QStringLiteral("desc") });
}

void TestStore::observersSeeKeyAndToManyChanges()
{
    auto *list = PNPList::insertNew();
    auto *card = PNPCard::insertNew();
    QVERIFY(context()->save());
    QObject owner;
    QList<PNPObjectChange> seen;
    QList<qsizetype> cardsWhenCalled;
    const auto record = [&](const PNPObjectChange &change) {
        seen.append(change);
        // Records the list's card count at each call, to show whether a notice came before or
        // after the change.
        cardsWhenCalled.append(list->toManyCount(PNPList::cardsKey));
    };
    context()->observe(card, QStringLiteral("name"), &owner, record);
    // The final true asks for a prior notice as well, so the list's cards yield two notices and
    // the name only one.
    context()->observe(list, QStringLiteral("cards"), &owner, record, true);

    card->setName(QStringLiteral("Named"));
    QVERIFY(seen.isEmpty()); // nothing is announced before the save
    card->setList(list);
    QVERIFY(context()->save());
    QCOMPARE(seen.size(), 3);
    // Finds the first notice for a key and phase, or a default change if none arrived.
    const auto notice = [&](const QString &key, bool prior) {
        for (const PNPObjectChange &c : std::as_const(seen))
            if (c.key == key && c.isPrior == prior)
                return c;
        return PNPObjectChange {};
    };
    QCOMPARE(notice(QStringLiteral("name"), false).newValue.toString(), QStringLiteral("Named"));
    // The name had no value before.
    QVERIFY(!notice(QStringLiteral("name"), false).oldValue.isValid());
    QCOMPARE(notice(QStringLiteral("cards"), true).object, list);
    QCOMPARE(notice(QStringLiteral("cards"), false).kind, PNPObjectChange::Kind::Insertion);
    QCOMPARE(notice(QStringLiteral("cards"), false).newObjects, QList<PNPManagedObject *> { card });

    seen.clear();
    cardsWhenCalled.clear();
    onBackgroundThread([store = m_store.get(), id = card->objectId()] {
        PNPManagedObjectContext *background = store->contextForCurrentThread();
        auto *c = static_cast<PNPCard *>(background->objectWithId(PNPCard::entityDescription(), id));
        c->setList(nullptr);
        QVERIFY(background->save());
    });
    // The fetch merges the background save, which fires the list's notices here on the main
    // thread.
    PNPCard::findAll();
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isPrior);
    QCOMPARE(cardsWhenCalled, (QList<qsizetype> { 1, 0 })); // the prior notice comes before the removal
    QCOMPARE(seen[1].kind, PNPObjectChange::Kind::Removal);
    QCOMPARE(seen[1].oldObjects, QList<PNPManagedObject *> { card });
    QVERIFY(list->cards().isEmpty());
}

void TestStore::observersEndWithTheirOwner()
{
    auto *card = PNPCard::insertNew();
    QVERIFY(context()->save());
    int calls = 0;
    {
        QObject owner;
        // The observer is bound to owner, which is destroyed at the end of this block.
        context()->observe(card, QStringLiteral("name"), &owner, [&](const PNPObjectChange &) { ++calls; });
        card->setName(QStringLiteral("one"));
        QVERIFY(context()->save());
    }
    card->setName(QStringLiteral("two"));
    QVERIFY(context()->save());
    // Only the save made while the owner lived was reported.
    QCOMPARE(calls, 1);
}

void TestStore::deleteAndRecreateEmptiesTheStore()
{
    PNPCard::insertNew()->setIdentifier(QStringLiteral("c1"));
    QVERIFY(context()->save());
    QSignalSpy reset(m_store.get(), &PNPPersistentStore::storeDidReset);
    // Empties the store in place and emits storeDidReset once.
    QVERIFY(m_store->deleteAndRecreate());
    QCOMPARE(reset.size(), 1);
    QVERIFY(PNPCard::findAll().isEmpty());
    auto *fresh = PNPCard::insertNew();
    // Objects in the recreated store start without a unique identifier, and saving them works as
    // before.
    QVERIFY(fresh->uniqueIdentifier().isNull());
    QVERIFY(fresh->save());
    reopen();
    QCOMPARE(PNPCard::findAll().size(), 1);
}

void TestStore::damagedFileIsReplaced()
{
    PNPCard::insertNew()->setIdentifier(QStringLiteral("c1"));
    QVERIFY(context()->save());
    m_store.reset();
    // The side files go too, so nothing can rebuild the main file from them.
    for (const QString &suffix : { QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(m_dir.filePath(QStringLiteral("store.sqlite") + suffix));
    QFile file(m_dir.filePath(QStringLiteral("store.sqlite")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One page of filler bytes replaces the whole file, so it no longer reads as a database.
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    reopen();
    // Opening replaced the damaged file with an empty store, and saving works again.
    QVERIFY(PNPCard::findAll().isEmpty());
    PNPCard::insertNew();
    QVERIFY(context()->save());
}

void TestStore::damagedPageIsFoundAfterOpeningAndReplacedNextTime()
{
    {
        QSignalSpy checked(m_store.get(), &PNPPersistentStore::integrityChecked);
        // The integrity check runs after opening and reports its result through the signal; a
        // fresh file passes.
        QVERIFY(checked.wait());
        QCOMPARE(checked.constFirst().constFirst().toBool(), true);
    }
    // Enough long names to spread the table over many pages.
    for (int i = 0; i < 400; ++i)
        PNPCard::insertNew()->setName(
            QStringLiteral("A card with a name long enough to fill pages %1").arg(i));
    QVERIFY(context()->save());
    m_store.reset();
    // Garbage over a page in the middle of the file: the header and the schema stay readable.
    QFile file(m_dir.filePath(QStringLiteral("store.sqlite")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    QVERIFY(file.size() >= 8 * pageSize);
    // Integer division rounds down to a page start; a 20-page file is hit at page 10, at 40960
    // bytes.
    QVERIFY(file.seek(file.size() / pageSize / 2 * pageSize));
    file.write(QByteArray(pageSize, '\x5a'));
    file.close();

    reopen();
    QSignalSpy checked(m_store.get(), &PNPPersistentStore::integrityChecked);
    QVERIFY(checked.wait());
    // Opening still succeeded; only the later check finds the damaged page.
    QCOMPARE(checked.constFirst().constFirst().toBool(), false);

    reopen();
    // The second reopen replaces the file that failed its check, so the store starts empty.
    QVERIFY(PNPCard::findAll().isEmpty());
    PNPCard::insertNew()->setName(QStringLiteral("after"));
    QVERIFY(context()->save());
}

void TestStore::negatedEqualityMatchesEmptyKeys()
{
    auto *list = PNPList::insertNew();
    PNPCard::insertNew()->setList(list);
    PNPCard::insertNew()->setIdentifier(QStringLiteral("without list"));
    QVERIFY(context()->save());
    reopen(); // the rows now come from the file, not from objects in memory

    list = PNPList::findAll().constFirst();
    QCOMPARE(PNPCard::findAll(
                 PNPPredicate::equal(QStringLiteral("list"), QVariant::fromValue<PNPManagedObject *>(list)))
                 .size(),
        1);
    // In SQL a negated comparison is not true for NULL, so finding the card without a list shows
    // the store treats an empty key as unequal.
    const auto others = PNPCard::findAll(
        !PNPPredicate::equal(QStringLiteral("list"), QVariant::fromValue<PNPManagedObject *>(list)));
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.constFirst()->identifier(), QStringLiteral("without list"));
}

void TestStore::indexesOfAnOlderLayoutAreReplaced()
{
    PNPCard::insertNew()->setList(PNPList::insertNew());
    QVERIFY(context()->save());
    m_store.reset();
    const QString path = m_dir.filePath(QStringLiteral("store.sqlite"));
    // Reads the index's definition from sqlite_master, or returns the error text if the file will
    // not open.
    const auto indexOfCardLists = [&path] {
        PNPSqliteConnection connection;
        QString error;
        if (!connection.open(path, &error))
            return error;
        PNPSqliteStatement read
            = connection.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'PNPCard_list'"));
        return read.step() ? read.text(0) : QString();
    };
    {
        // As an earlier version left it: every card in the index, and another layout's fingerprint.
        PNPSqliteConnection connection;
        QVERIFY(connection.open(path, nullptr));
        connection.execute(QStringLiteral("DROP INDEX \"PNPCard_list\""));
        connection.execute(QStringLiteral("CREATE INDEX \"PNPCard_list\" ON \"PNPCard\" (\"list\")"));
        // Changes the layout fingerprint, so the next open sees the file as written by another
        // layout.
        connection.execute(QStringLiteral("UPDATE pnp_meta SET value = 'earlier'"));
    }
    // The planted index covers every card, with no WHERE clause.
    QVERIFY(!indexOfCardLists().contains(QStringLiteral("WHERE")));

    reopen();
    // The replaced index still finds the card through its list.
    QCOMPARE(PNPList::findAll().constFirst()->cards().size(), 1);
    m_store.reset();
    // After opening, the index is rebuilt to leave out cards without a list.
    QVERIFY2(indexOfCardLists().endsWith(QStringLiteral("WHERE \"list\" IS NOT NULL")),
        qPrintable(indexOfCardLists()));
}

void TestStore::unknownKeysAreProgrammingErrors()
{
    auto *card = PNPCard::insertNew();
    // Unknown keys throw rather than returning an empty value.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, card->valueForKey(QStringLiteral("nope")));
    // A predicate comparing the to-many members key with a plain value is refused in the same way.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException,
        PNPCard::findAll(PNPPredicate::equal(QStringLiteral("members"), 1)));
    // setValueForKey takes the value first and the key second.
    card->setValueForKey(QStringLiteral("via key"), QStringLiteral("name"));
    QCOMPARE(card->name(), QStringLiteral("via key"));
}

// Small saves run their statements in the caller's thread, large ones on a writer thread.
void TestStore::savesOfAnySizeAreWrittenInFull_data()
{
    QTest::addColumn<int>("cardCount");
    QTest::newRow("a few objects") << 7;
    QTest::newRow("thousands of objects") << 3000;
}

void TestStore::savesOfAnySizeAreWrittenInFull()
{
    QFETCH(int, cardCount);
    auto *list = PNPList::insertNew();
    auto *member = PNPMember::insertNew();
    member->setIdentifier(QStringLiteral("m"));
    for (int i = 0; i < cardCount; ++i) {
        auto *card = PNPCard::insertNew();
        card->setIdentifier(QStringLiteral("c%1").arg(i));
        card->setName(QStringLiteral("Card %1 ✓").arg(i));
        card->setIdShort(i);
        card->setList(list);
        card->addMembersObject(member);
    }
    QVERIFY(context()->save());
    reopen();

    // One more save updates every card and deletes every third one.
    for (PNPCard *card : PNPCard::findAll()) {
        // Cards whose idShort is a multiple of 3 are deleted, all the others renamed.
        if (card->idShort() % 3 == 0)
            context()->deleteObject(card);
        else
            card->setName(card->name() + QStringLiteral(" renamed"));
    }
    QVERIFY(context()->save());
    reopen();

    const QList<PNPCard *> cards = PNPCard::findAll();
    // Deleted count is (cardCount + 2) / 3: for 7 cards ids 0, 3 and 6 go, leaving 4; for 3000,
    // 1000 go, leaving 2000.
    QCOMPARE(cards.size(), cardCount - (cardCount + 2) / 3);
    for (PNPCard *card : cards) {
        QCOMPARE(card->name(), QStringLiteral("Card %1 ✓ renamed").arg(card->idShort()));
        QCOMPARE(card->members().size(), 1);
        QVERIFY(card->list());
    }
    // Both inverse relationships shrink to exactly the surviving cards.
    QCOMPARE(PNPMember::findByIdentifier(QStringLiteral("m"))->cards().size(), cards.size());
    QCOMPARE(PNPList::findAll().constFirst()->cards().size(), cards.size());
}

void TestStore::failedSaveWritesNothing_data()
{
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<int>("refusedCard");
    QTest::newRow("a few objects") << 7 << 6;
    QTest::newRow("thousands of objects, the last refused") << 3000 << 2999;
    QTest::newRow("thousands of objects, the first refused") << 3000 << 0;
}

void TestStore::failedSaveWritesNothing()
{
    QFETCH(int, cardCount);
    QFETCH(int, refusedCard);
    PNPCard::insertNew()->setIdentifier(QStringLiteral("kept"));
    QVERIFY(context()->save());
    {
        PNPSqliteConnection connection;
        QVERIFY(connection.open(m_dir.filePath(QStringLiteral("store.sqlite")), nullptr));
        // Added through a separate connection: any insert of a card named "refused" aborts with
        // the given message.
        connection.execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"PNPCard\" "
                           "WHEN NEW.\"name\" = 'refused' BEGIN SELECT RAISE(ABORT, 'card refused'); END"));
    }
    for (int i = 0; i < cardCount; ++i)
        PNPCard::insertNew()->setName(i == refusedCard ? QStringLiteral("refused") : QString::number(i));

    QString error;
    QVERIFY(!context()->save(&error));
    // The save reports the message raised by the trigger.
    QCOMPARE(error, QStringLiteral("card refused"));
    reopen();
    const QList<PNPCard *> cards = PNPCard::findAll();
    // None of the batch was written, not even the cards before the refused one; only the earlier
    // saved card remains.
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.constFirst()->identifier(), QStringLiteral("kept"));
}

void TestStore::readsOfASnapshotSeeOneStateOfTheFile()
{
    PNPCard::insertNew()->setIdentifier(QStringLiteral("before"));
    QVERIFY(context()->save());
    reopen();
    const auto identifiers = [] {
        QStringList found;
        for (PNPCard *card : PNPCard::findAll())
            found.append(card->identifier());
        return found;
    };
    // A second connection changes the file behind the store's back.
    PNPSqliteConnection other;
    QVERIFY(other.open(m_dir.filePath(QStringLiteral("store.sqlite")), nullptr));
    {
        // While the snapshot lives, every read sees the file as it was when the snapshot began.
        const PNPManagedObjectContext::ReadSnapshot snapshot(context());
        QCOMPARE(identifiers(), QStringList { QStringLiteral("before") });
        other.execute(QStringLiteral("DELETE FROM \"PNPCard\""));
        // The deletion made by the other connection is not visible inside the snapshot.
        QCOMPARE(identifiers(), QStringList { QStringLiteral("before") });

        // A save writes to the file as it is now, and what is read after it comes from there.
        PNPCard::insertNew()->setIdentifier(QStringLiteral("during"));
        QVERIFY(context()->save());
        // "before" is gone too, since the save and the reads after it see the file as it is now,
        // including the other connection's deletion.
        QCOMPARE(identifiers(), QStringList { QStringLiteral("during") });
    }
    QCOMPARE(identifiers(), QStringList { QStringLiteral("during") });
}

void TestStore::idListsKeepMembershipAsTheyGrowAndShrink()
{
    PNPObjectIdList list;
    for (qint64 id = 1; id <= 40; ++id) {
        list.append(id);
        // Appending an id already present changes nothing, so forty ids remain.
        list.append(id); // once only
    }
    QCOMPARE(list.size(), 40);
    for (qint64 id = 40; id > 3; --id)
        QVERIFY(list.remove(id));
    // Removing an id no longer present returns false.
    QVERIFY(!list.remove(40));
    // The ids that remain keep their insertion order.
    QCOMPARE(list.ids(), (QList<qint64> { 1, 2, 3 }));
    for (qint64 id = 1; id <= 40; ++id)
        QCOMPARE(list.contains(id), id <= 3);
    // Membership ignores order but needs the same ids.
    QVERIFY(list.hasSameMembers(PNPObjectIdList({ 3, 1, 2 })));
    QVERIFY(!list.hasSameMembers(PNPObjectIdList({ 3, 1, 4 })));

    QList<qint64> many(30);
    // Thirty consecutive ids, 100 through 129.
    std::iota(many.begin(), many.end(), 100);
    PNPObjectIdList large(many);
    std::reverse(many.begin(), many.end());
    QVERIFY(large.hasSameMembers(PNPObjectIdList(many)));
    large.append(1);
    // The appended 1 is found, 129 is the last of the range and 130 was never added.
    QVERIFY(large.contains(1) && large.contains(129) && !large.contains(130));
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
