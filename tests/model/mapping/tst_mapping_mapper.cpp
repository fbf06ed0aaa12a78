/*
 * init() gives each test function, and each data row, a fresh MappingTestStore, which is also the
 * default store, and cleanup() destroys it. map() looks a mapping up by class name, and mapWith()
 * calls PNPResponseMapper::mapResponse on the main context with the target's objectId, or 0 for
 * none. Results are read back through outcome.objectsInContext, through findByIdentifier on the
 * default store, or with count(). Many tests map twice into the same store, so the second answer
 * shows how the mapper merges with, keeps or clears what the first one stored.
 */
#include "MappingTestStore.h"

#include "PNPMappingProvider.h"
#include "PNPResponseMapper.h"

#include <QThread>

using namespace Qt::StringLiterals;

// Mapping service JSON into a real store: identities, missing and null values, relationships replaced by
// arrays, connections, variants, targets, bad input and the background thread.
class TestMappingMapper : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardLoadMapsEveryLevel();
    void sameIdentifierTwiceIsOneObject();
    void storedObjectsAreFoundHoweverManyAreLookedUp_data();
    void storedObjectsAreFoundHoweverManyAreLookedUp();
    void missingKeyKeepsValueAndNullClearsIt();
    void presentArrayReplacesToMany();
    void connectionsFollowIdentifiers();
    void actionRowsOverrideInOrder();
    void dates_data();
    void dates();
    void conversions_data();
    void conversions();
    void wrongKindsAreReportedNotTrusted();
    void objectsWithoutIdentifierAreSkipped();
    void boardSummaryCountsActions();
    void plainMappingsStoreNothing();
    void targetReceivesTopLevelObject();
    void localCardUsesCardMapping();
    void targetTakesOverAnIdentifierHeldByAnother();
    void boardLabelsAreReplacedWithoutLeftovers();
    void badBodiesStoreNothing_data();
    void badBodiesStoreNothing();
    void deepNestingIsCutOff();
    void backgroundMappingIsMergedIntoMain();

private:
    // An unknown class name stops the whole run with qFatal rather than failing a single test.
    PNPMappingOutcome map(
        const QByteArray &json, const QString &mappingName, PNPManagedObject *target = nullptr);
    PNPMappingOutcome mapWith(
        const QByteArray &json, const PNPObjectMapping &mapping, PNPManagedObject *target = nullptr);
    // Casts without a check, so callers must pass the class the mapping produces; an outcome
    // without objects gives null.
    template <class T> T *first(const PNPMappingOutcome &outcome)
    {
        const QList<PNPManagedObject *> objects = outcome.objectsInContext(m_store->context());
        return objects.isEmpty() ? nullptr : static_cast<T *>(objects.first());
    }
    int count(const PNPEntityDescription &entity)
    {
        return int(m_store->context()->countForFetchRequest({ &entity, {}, {}, -1 }));
    }

    std::unique_ptr<MappingTestStore> m_store;
};

void TestMappingMapper::init()
{
    // Checked here so that no test runs against a store that failed to open.
    m_store = std::make_unique<MappingTestStore>();
    QVERIFY(m_store->isOpen());
}

void TestMappingMapper::cleanup()
{
    // Destroying the store also clears the default store, so the next init starts from an empty
    // file.
    m_store.reset();
}

PNPMappingOutcome TestMappingMapper::map(
    const QByteArray &json, const QString &mappingName, PNPManagedObject *target)
{
    const PNPObjectMapping *mapping = PNPMappingProvider::shared().mappingForClass(mappingName);
    if (!mapping)
        qFatal("no mapping %s", qPrintable(mappingName));
    return mapWith(json, *mapping, target);
}

PNPMappingOutcome TestMappingMapper::mapWith(
    const QByteArray &json, const PNPObjectMapping &mapping, PNPManagedObject *target)
{
    return PNPResponseMapper::mapResponse(json, mapping, target ? target->objectId() : 0, m_store->context());
}

void TestMappingMapper::boardLoadMapsEveryLevel()
{
    const QByteArray json = R"({
        "id": "b1", "name": "Plans", "desc": "All of them", "closed": false, "pinned": true,
        "idOrganization": "o1", "url": "https://pinora.example/b/b1",
        "prefs": { "permissionLevel": "org", "comments": "members", "voting": "disabled",
                   "invitations": "admins", "selfJoin": true },
        "labelNames": { "green": "Easy", "red": "Urgent", "blue": "" },
        "organization": { "id": "o1", "name": "acme", "displayName": "Acme", "premiumFeatures": ["observers"],
                          "prefs": { "boardVisibilityRestrict": { "public": "admin", "org": "org" },
                                     "externalMembersDisabled": true } },
        "members": [ { "id": "m1", "username": "ann", "fullName": "Ann", "initials": "A" },
                     { "id": "m2", "username": "bob", "fullName": "Bob", "avatarHash": "f00" } ],
        "memberships": [ { "id": "ms1", "idMember": "m1", "memberType": "admin", "deactivated": false } ],
        "lists": [ { "id": "l1", "name": "To do", "pos": 16384, "closed": false, "idBoard": "b1" },
                   { "id": "l2", "name": "Done", "pos": 32768.5, "closed": false, "idBoard": "b1" } ],
        "cards": [ { "id": "c1", "name": "Write", "desc": "", "idBoard": "b1", "idList": "l1", "idShort": 7,
                     "pos": 65535, "due": "2012-09-27T16:00:00.000Z", "idMembers": ["m1", "m2"],
                     "labels": [ { "color": "red", "name": "Urgent" } ], "idAttachmentCover": "a1",
                     "badges": { "votes": 3, "viewingMemberVoted": true, "subscribed": false, "comments": 2,
                                 "attachments": 1, "checkItems": 4, "checkItemsChecked": 1, "description": false,
                                 "due": "2012-09-27T16:00:00.000Z", "caselog": "" },
                     "attachments": [ { "id": "a1", "name": "shot.png", "url": "https://x/shot.png", "bytes": 2048,
                                        "isUpload": true, "mimeType": "image/png", "date": "2012-09-20T10:00:00Z",
                                        "previews": [ { "_id": "p1", "url": "https://x/p1.png", "width": 150, "height": 100 },
                                                      { "_id": "p2", "url": "https://x/p2.png", "width": 300, "height": 200 } ] } ] } ]
    })";
    // One call maps the board and everything nested in it, down to the attachment previews.
    const PNPMappingOutcome outcome = map(json, u"PNPBoard"_s);
    QVERIFY2(outcome.succeeded(), qPrintable(outcome.errorMessage));
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(u'\n')));
    auto *board = first<PNPBoard>(outcome);
    QVERIFY(board);
    QCOMPARE(board->identifier(), u"b1"_s);
    QCOMPARE(board->name(), u"Plans"_s);
    QCOMPARE(board->pinned(), true);
    QCOMPARE(board->prefsPermissionLevel(), u"org"_s);
    // A JSON boolean stored in a string attribute becomes the text "true".
    QCOMPARE(board->prefsSelfJoin(), u"true"_s);
    QCOMPARE(board->boardLabels()->greenName(), u"Easy"_s);
    QCOMPARE(board->boardLabels()->redName(), u"Urgent"_s);
    // An empty string is stored as an empty string, not cleared.
    QCOMPARE(board->boardLabels()->blueName(), QString(u""_s));
    // yellow is absent from labelNames, so its name is never set.
    QVERIFY(!board->boardLabels()->value(PNPBoardLabels::yellowNameKey).isValid());
    QCOMPARE(board->organization()->displayName(), u"Acme"_s);
    QCOMPARE(board->organization()->prefsBoardVisibilityRestrictPublic(), u"admin"_s);
    QCOMPARE(board->organization()->prefsExternalMembersDisabled(), true);
    QCOMPARE(board->organization()->premiumFeatures(), QVariantList { u"observers"_s });
    QCOMPARE(board->members().size(), 2);
    // The membership's idMember connects to m1 from the members array of the same body.
    QCOMPARE(board->memberships().first()->member()->username(), u"ann"_s);
    QCOMPARE(board->lists().size(), 2);
    // Without a context, findByIdentifier uses the default store; 32768.5 keeps its fraction.
    QCOMPARE(PNPList::findByIdentifier(u"l2"_s)->pos(), 32768.5);
    QCOMPARE(PNPList::findByIdentifier(u"l2"_s)->board(), board);

    auto *card = PNPCard::findByIdentifier(u"c1"_s);
    QVERIFY(card);
    QCOMPARE(card->board(), board);
    QCOMPARE(card->list()->identifier(), u"l1"_s);
    QCOMPARE(card->idShort(), 7);
    // The service's ".000Z" timestamps are read as UTC.
    QCOMPARE(card->due(), QDateTime(QDate(2012, 9, 27), QTime(16, 0), Qt::UTC));
    QCOMPARE(card->members().size(), 2);
    QCOMPARE(card->badgesVotes(), 3);
    QCOMPARE(card->badgesViewingMemberVoted(), true);
    QCOMPARE(card->badgesCheckItems(), 4);
    QCOMPARE(card->badgesCaseLog(), QString(u""_s));
    QCOMPARE(card->labels().size(), 1);
    // Card labels are a list attribute holding maps, not related objects.
    QCOMPARE(card->labels().first().toMap().value(u"color"_s), QVariant(u"red"_s));
    // a1 only appears in the attachments that come after idAttachmentCover, yet the cover
    // connects, since connections run after the card's relationship rows.
    QCOMPARE(card->coverAttachment()->identifier(), u"a1"_s);
    auto *attachment = card->attachments().first();
    QCOMPARE(attachment->bytes(), 2048);
    QCOMPARE(attachment->isUpload(), true);
    QCOMPARE(attachment->date(), QDateTime(QDate(2012, 9, 20), QTime(10, 0), Qt::UTC));
    QCOMPARE(attachment->previews().size(), 2);
    // Previews take their identifier from "_id".
    QCOMPARE(PNPAttachmentPreview::findByIdentifier(u"p2"_s)->width(), 300);
    QCOMPARE(PNPAttachmentPreview::findByIdentifier(u"p2"_s)->attachment(), attachment);
}

void TestMappingMapper::sameIdentifierTwiceIsOneObject()
{
    const QByteArray json = R"({ "id": "b1",
        "lists": [ { "id": "l1", "cards": [ { "id": "c1", "name": "From the list" } ] } ],
        "cards": [ { "id": "c1", "idList": "l1" }, { "id": "c1", "pos": 5 } ] })";
    QVERIFY(map(json, u"PNPBoard"_s).succeeded());
    QVERIFY(map(R"([ { "id": "c1", "desc": "again" }, { "id": "c1" } ])", u"PNPCard"_s).succeeded());
    QCOMPARE(count(PNPCard::entityDescription()), 1);
    auto *card = PNPCard::findByIdentifier(u"c1"_s);
    // A later copy that lacks "name" keeps the name the first copy gave, while pos 5 from the last
    // copy wins.
    QCOMPARE(card->name(), u"From the list"_s);
    QCOMPARE(card->pos(), 5.0);
    QCOMPARE(card->desc(), u"again"_s);
    QCOMPARE(PNPBoard::findByIdentifier(u"b1"_s)->cards().size(), 1);

    // Not saved yet, but already holding the identifier: the answer updates it.
    auto *unsaved = PNPMember::insertNew();
    unsaved->setIdentifier(u"m1"_s);
    QVERIFY(map(R"([ { "id": "m1", "username": "ann" } ])", u"PNPMember"_s).succeeded());
    // The mapper found the unsaved member by its identifier instead of inserting a second m1.
    QCOMPARE(count(PNPMember::entityDescription()), 1);
    QCOMPARE(unsaved->username(), u"ann"_s);
}

void TestMappingMapper::storedObjectsAreFoundHoweverManyAreLookedUp_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("mapped");
    // Rows vary how many identifiers one answer looks up against how many the file holds: 3 of 5,
    // 500 of 600 and 300 of 2000.
    QTest::newRow("a few") << 5 << 3;
    QTest::newRow("many, most of those stored") << 600 << 500;
    QTest::newRow("many, a small part of those stored") << 2000 << 300;
}

void TestMappingMapper::storedObjectsAreFoundHoweverManyAreLookedUp()
{
    QFETCH(int, stored);
    QFETCH(int, mapped);
    // Each card with its name, one member and one attachment of its own.
    const auto cards = [](int from, int to, const char *name, const char *member) {
        QByteArray json;
        for (int i = from; i < to; ++i)
            json += QByteArray(json.isEmpty() ? "" : ",") + R"({"id":"c)" + QByteArray::number(i)
                + R"(","name":")" + name + R"(","idMembers":[")" + member + R"("],"attachments":[{"id":"a)"
                + QByteArray::number(i) + R"("}]})";
        return json;
    };
    const auto check = [&](int card, const QString &name, const QString &member) {
        const PNPCard *found = PNPCard::findByIdentifier(u"c%1"_s.arg(card));
        QCOMPARE(found->name(), name);
        QCOMPARE(found->members().size(), 1);
        QCOMPARE(found->members().first()->identifier(), member);
        QCOMPARE(found->attachments().size(), 1);
        QCOMPARE(found->attachments().first()->identifier(), u"a%1"_s.arg(card));
    };
    // The members are mapped first so that idMembers can connect to them.
    QVERIFY(map(R"([{"id":"m1"},{"id":"m2"}])", u"PNPMember"_s).succeeded());
    QVERIFY(map('[' + cards(0, stored, "old", "m1") + ']', u"PNPCard"_s).succeeded());
    QVERIFY(m_store->context()->save());
    m_store->context()->reset(); // every object is read from the file again

    // Updates c0 to c(mapped - 1) and adds one new card c{stored}; for "a few", c0 to c2 change,
    // c5 is new and c3 and c4 stay as stored.
    QVERIFY(map('[' + cards(0, mapped, "new", "m2") + ',' + cards(stored, stored + 1, "new", "m2") + ']',
        u"PNPCard"_s)
                .succeeded());
    QVERIFY(m_store->context()->save());
    // The first pass checks the objects as the context holds them after the save, the second as
    // they are read back from the file.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(count(PNPCard::entityDescription()), stored + 1);
        for (int i : { 0, mapped - 1, stored })
            check(i, u"new"_s, u"m2"_s);
        // c{mapped} is the first card the second answer left out, so it keeps "old" and m1.
        check(mapped, u"old"_s, u"m1"_s);
        m_store->context()->reset(); // and once more as the file holds them
    }
}

void TestMappingMapper::missingKeyKeepsValueAndNullClearsIt()
{
    QVERIFY(
        map(R"({ "id": "c1", "name": "Card", "desc": "Words", "due": "2013-01-01T00:00:00.000Z", "pos": 3 })",
            u"PNPCard"_s)
            .succeeded());
    // desc and due are null, while name and pos are absent from this body.
    QVERIFY(map(R"({ "id": "c1", "desc": null, "due": null })", u"PNPCard"_s).succeeded());
    auto *card = PNPCard::findByIdentifier(u"c1"_s);
    QCOMPARE(card->name(), u"Card"_s);
    QCOMPARE(card->pos(), 3.0);
    // null clears the value entirely rather than storing an empty string or a default.
    QVERIFY(!card->value(PNPCard::descKey).isValid());
    QVERIFY(!card->value(PNPCard::dueKey).isValid());
}

void TestMappingMapper::presentArrayReplacesToMany()
{
    QVERIFY(
        map(R"({ "id": "b1", "cards": [ { "id": "c1" }, { "id": "c2" } ], "members": [ { "id": "m1" } ] })",
            u"PNPBoard"_s)
            .succeeded());
    QVERIFY(map(R"({ "id": "b1", "cards": [ { "id": "c2" }, { "id": "c3" } ] })", u"PNPBoard"_s).succeeded());
    auto *board = PNPBoard::findByIdentifier(u"b1"_s);
    QStringList identifiers;
    for (PNPCard *card : board->cards())
        identifiers.append(card->identifier());
    identifiers.sort();
    QCOMPARE(identifiers, (QStringList { u"c2"_s, u"c3"_s }));
    QVERIFY(PNPCard::findByIdentifier(u"c1"_s)); // dropped from the board, kept in the store
    QCOMPARE(PNPCard::findByIdentifier(u"c1"_s)->board(), nullptr);
    QCOMPARE(board->members().size(), 1); // no "members": unchanged

    // An empty array empties the board's cards.
    QVERIFY(map(R"({ "id": "b1", "cards": [], "members": null })", u"PNPBoard"_s).succeeded());
    QCOMPARE(board->cards().size(), 0);
    QCOMPARE(board->members().size(), 1); // null: unchanged
    // c1, c2 and c3 all remain in the store after losing their board.
    QCOMPARE(count(PNPCard::entityDescription()), 3);
}

void TestMappingMapper::connectionsFollowIdentifiers()
{
    QVERIFY(map(R"([ { "id": "m1" }, { "id": "m2" } ])", u"PNPMember"_s).succeeded());
    // "ghost" and "nowhere" match nothing in the store.
    QVERIFY(map(R"({ "id": "c1", "idMembers": ["m1", "ghost", "m2"], "idAttachmentCover": "a1",
                     "attachments": [ { "id": "a1" } ], "idList": "nowhere" })",
        u"PNPCard"_s)
                .succeeded());
    auto *card = PNPCard::findByIdentifier(u"c1"_s);
    QCOMPARE(card->members().size(), 2); // the unknown member is skipped
    QCOMPARE(card->coverAttachment()->identifier(), u"a1"_s);
    // An idList that matches no list leaves the card without a list.
    QCOMPARE(card->list(), nullptr);

    // The connection runs after the relationship row and wins over it.
    QVERIFY(map(R"({ "id": "c1", "idAttachmentCover": "a-unknown", "coverAttachment": { "id": "a1" },
                     "members": [ { "id": "m1" } ], "idMembers": [] })",
        u"PNPCard"_s)
                .succeeded());
    // a-unknown matches nothing, so the cover is cleared even though the coverAttachment row named
    // a1.
    QCOMPARE(card->coverAttachment(), nullptr);
    // The empty idMembers empties the members the members row had just set.
    QCOMPARE(card->members().size(), 0);

    // Clears the cover first, so that the next body's row alone has to restore it.
    QVERIFY(map(R"({ "id": "c1", "idAttachmentCover": null })", u"PNPCard"_s).succeeded());
    QVERIFY(map(R"({ "id": "c1", "coverAttachment": { "id": "a1" } })", u"PNPCard"_s).succeeded());
    QCOMPARE(
        card->coverAttachment()->identifier(), u"a1"_s); // no identifier in the attribute: the row stands
}

void TestMappingMapper::actionRowsOverrideInOrder()
{
    QVERIFY(map(R"({ "id": "b1" })", u"PNPBoard"_s).succeeded());
    const QByteArray json
        = R"({ "id": "x1", "type": "updateCheckItemStateOnCard", "date": "2013-02-03T04:05:06.789Z",
        "data": { "board": { "id": "b1", "name": "Plans", "prefs": { "selfJoin": true } },
                  "card": { "id": "c-missing", "name": "Write", "due": 1360000000 },
                  "checkItem": { "id": "ci1", "name": "old", "state": "incomplete" },
                  "name": "new", "state": "complete",
                  "idMember": "m-from-id", "member": { "id": "m-from-member" },
                  "old": { "closed": false, "prefs": { "selfJoin": "true" } }, "text": "Hello" },
        "memberCreator": { "id": "m9", "fullName": "Creator" } })";
    const PNPMappingOutcome outcome = map(json, u"PNPAction"_s);
    QVERIFY(outcome.succeeded());
    auto *action = first<PNPAction>(outcome);
    // data.name and data.state are applied after the checkItem object and override it.
    QCOMPARE(action->checkItemName(), u"new"_s);
    QCOMPARE(action->checkItemState(), u"complete"_s);
    // data.member's id wins over idMember.
    QCOMPARE(action->memberId(), u"m-from-member"_s);
    QCOMPARE(action->boardName(), u"Plans"_s);
    QCOMPARE(action->boardPrefsSelfJoin(), true);
    // The string "true" under old.prefs is converted to a boolean.
    QCOMPARE(action->oldPrefsSelfJoin(), true);
    QCOMPARE(action->oldClosed(), false);
    QCOMPARE(action->commentText(), u"Hello"_s);
    // A number in a date field is read as seconds since the epoch.
    QCOMPARE(action->cardDueDate(), QDateTime::fromSecsSinceEpoch(1360000000, Qt::UTC));
    QCOMPARE(action->date(), QDateTime(QDate(2013, 2, 3), QTime(4, 5, 6, 789), Qt::UTC));
    QCOMPARE(action->board()->identifier(), u"b1"_s);
    // data.card names a card the store lacks, and the action's card stays null, whereas
    // memberCreator, also new, is created from its object.
    QCOMPARE(action->card(), nullptr);
    QCOMPARE(action->memberCreator()->fullName(), u"Creator"_s);
    // The body has no notified member.
    QCOMPARE(action->memberNotified(), nullptr);
}

void TestMappingMapper::dates_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime withMilliseconds(QDate(2012, 9, 27), QTime(16, 5, 7, 123), Qt::UTC);
    const QDateTime whole(QDate(2012, 9, 27), QTime(16, 5, 7), Qt::UTC);
    QTest::newRow("service timestamp") << QByteArray(R"("2012-09-27T16:05:07.123Z")") << withMilliseconds;
    QTest::newRow("without milliseconds") << QByteArray(R"("2012-09-27T16:05:07Z")") << whole;
    QTest::newRow("month/day/year") << QByteArray(R"("09/27/2012")")
                                    << QDateTime(QDate(2012, 9, 27), QTime(0, 0), Qt::UTC);
    // The +02:00 offset is converted: 18:05:07 at +02:00 is 16:05:07 UTC.
    QTest::newRow("ISO 8601 with offset") << QByteArray(R"("2012-09-27T18:05:07+02:00")") << whole;
    // A time without a zone is taken as UTC.
    QTest::newRow("ISO 8601 without zone") << QByteArray(R"("2012-09-27T16:05:07")") << whole;
    // 1348761907 seconds is 2012-09-27T16:05:07Z: 1325376000 for 2012-01-01, plus 270 days
    // (23328000) and 57907 seconds.
    QTest::newRow("decimal string") << QByteArray(R"("1348761907")") << whole;
    QTest::newRow("decimal string with fraction") << QByteArray(R"("1348761907.123")") << withMilliseconds;
    QTest::newRow("number") << QByteArray("1348761907") << whole;
    QTest::newRow("empty string") << QByteArray(R"("")") << QDateTime();
    QTest::newRow("null") << QByteArray("null") << QDateTime();
    QTest::newRow("not a date") << QByteArray(R"("tomorrow-ish")") << QDateTime();
    // February 30 does not exist, so the value is cleared.
    QTest::newRow("impossible day") << QByteArray(R"("2012-02-30T00:00:00.000Z")") << QDateTime();
    QTest::newRow("out of range number") << QByteArray("1e300") << QDateTime();
}

void TestMappingMapper::dates()
{
    QFETCH(QByteArray, value);
    QFETCH(QDateTime, expected);
    // A known date is stored first, so an invalid row shows the value being cleared, not just
    // never set.
    QVERIFY(map(R"({ "id": "c1", "due": "2000-01-01T00:00:00.000Z" })", u"PNPCard"_s).succeeded());
    QVERIFY(map(R"({ "id": "c1", "due": )" + value + "}", u"PNPCard"_s).succeeded());
    const QVariant due = PNPCard::findByIdentifier(u"c1"_s)->value(PNPCard::dueKey);
    QCOMPARE(due.toDateTime(), expected);
    // An invalid QVariant and a stored invalid QDateTime both give an invalid toDateTime();
    // checking validity tells them apart.
    QCOMPARE(due.isValid(), expected.isValid());
}

void TestMappingMapper::conversions_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("boolean to string") << QByteArray(R"({"id":"b1","prefs":{"selfJoin":false}})")
                                       << u"prefsSelfJoin"_s << QVariant(u"false"_s);
    QTest::newRow("number to string")
        << QByteArray(R"({"id":"b1","name":12.5})") << u"name"_s << QVariant(u"12.5"_s);
    QTest::newRow("integer to string")
        << QByteArray(R"({"id":"b1","name":42})") << u"name"_s << QVariant(u"42"_s);
    // Surrounding spaces are skipped.
    QTest::newRow("string to integer")
        << QByteArray(R"({"id":"b1","listCount":" 12 "})") << u"listCount"_s << QVariant(12LL);
    QTest::newRow("string to boolean")
        << QByteArray(R"({"id":"b1","closed":"true"})") << u"closed"_s << QVariant(true);
    QTest::newRow("number to boolean")
        << QByteArray(R"({"id":"b1","pinned":0})") << u"pinned"_s << QVariant(false);
    // 3.9 is truncated to 3, not rounded.
    QTest::newRow("fraction to integer")
        << QByteArray(R"({"id":"b1","listCount":3.9})") << u"listCount"_s << QVariant(3LL);
    // A numeric id is stored as its decimal text.
    QTest::newRow("numeric identifier")
        << QByteArray(R"({"id":17,"name":"n"})") << u"identifier"_s << QVariant(u"17"_s);
}

void TestMappingMapper::conversions()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, attribute);
    QFETCH(QVariant, expected);
    const PNPMappingOutcome outcome = map(json, u"PNPBoard"_s);
    QVERIFY(outcome.succeeded());
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(u'\n')));
    // The attribute is read by its property name, so one test covers any attribute.
    QCOMPARE(first<PNPBoard>(outcome)->valueForKey(attribute), expected);
}

void TestMappingMapper::wrongKindsAreReportedNotTrusted()
{
    QVERIFY(map(R"({ "id": "b1", "name": "Kept", "desc": "Kept too", "listCount": 4,
                     "cards": [ { "id": "c1" } ], "organization": { "id": "o1" } })",
        u"PNPBoard"_s)
                .succeeded());
    // Six wrong kinds: the name object, "many", the cards object, the organization array, and the
    // 1 and "two" inside lists.
    const PNPMappingOutcome outcome = map(R"({ "id": "b1", "name": { "nested": true }, "listCount": "many",
        "desc": "Changed", "cards": { "id": "c2" }, "organization": [ { "id": "o2" } ], "lists": [ 1, "two", { "id": "l1" } ] })",
        u"PNPBoard"_s);
    QVERIFY(outcome.succeeded());
    auto *board = PNPBoard::findByIdentifier(u"b1"_s);
    QVERIFY(!board->value(PNPBoard::nameKey).isValid()); // not convertible: cleared
    QVERIFY(!board->value(PNPBoard::listCountKey).isValid());
    QCOMPARE(board->desc(), u"Changed"_s); // the rest of the object is still mapped
    QCOMPARE(board->cards().size(), 1); // an object where an array belongs: left as it was
    // An array where an object belongs leaves the organization as it was.
    QCOMPARE(board->organization()->identifier(), u"o1"_s);
    // Only the { "id": "l1" } element of lists is mapped.
    QCOMPARE(board->lists().size(), 1);
    QCOMPARE(outcome.problems.size(), 6);
    QVERIFY(outcome.problems.join(u'\n').contains(u"PNPBoard.name: an object cannot be stored there"_s));
}

void TestMappingMapper::objectsWithoutIdentifierAreSkipped()
{
    // Three objects lack a usable identifier (absent, empty, null); only c2 is stored.
    const PNPMappingOutcome outcome = map(R"([ { "name": "no id" }, { "id": "", "name": "empty id" },
                                               { "id": null }, { "id": "c2", "name": "fine" } ])",
        u"PNPCard"_s);
    QVERIFY(outcome.succeeded());
    QCOMPARE(outcome.objectIds.size(), 1);
    QCOMPARE(count(PNPCard::entityDescription()), 1);
    // The three skips produce a single message, not one per skipped object.
    QCOMPARE(outcome.problems, QStringList { u"PNPCard: an object without an identifier was skipped"_s });
}

void TestMappingMapper::boardSummaryCountsActions()
{
    QVERIFY(map(R"({ "id": "b1", "actions": [ { "id": "x1", "type": "commentCard" } ] })", u"PNPBoard"_s)
                .succeeded());
    // In this variant a plain number under "actions" is stored as actionsSinceLastViewCount.
    const PNPMappingOutcome outcome = mapWith(R"([ { "id": "b1", "name": "Plans", "actions": 101 } ])",
        PNPMappingProvider::shared().boardSummaryMapping());
    QVERIFY(outcome.succeeded());
    QVERIFY(outcome.problems.isEmpty());
    auto *board = PNPBoard::findByIdentifier(u"b1"_s);
    QCOMPARE(board->actionsSinceLastViewCount(), 101);
    // The action stored by the earlier full board mapping is still there.
    QCOMPARE(board->actions().size(), 1);
    // The shared board mapping is unchanged by the variant.
    QVERIFY(
        map(R"({ "id": "b1", "actions": [], "actionsSinceLastViewCount": 0 })", u"PNPBoard"_s).succeeded());
    // In the full board mapping "actions" is again a relationship, and the empty array clears it.
    QCOMPARE(board->actions().size(), 0);
    QCOMPARE(board->actionsSinceLastViewCount(), 0);
}

void TestMappingMapper::plainMappingsStoreNothing()
{
    const PNPMappingOutcome deleted
        = mapWith(R"({ "_value": null })", PNPMappingProvider::shared().valueMapping());
    QVERIFY(deleted.succeeded());
    // A null _value still produces one value map that holds the key.
    QCOMPARE(deleted.values.size(), 1);
    QVERIFY(deleted.values.first().toMap().contains(u"_value"_s));
    const PNPMappingOutcome label = map(R"({ "color": "green", "name": "Easy", "other": 1 })", u"PNPLabel"_s);
    // The label mapping returns only its mapped keys, so "other" is dropped.
    QCOMPARE(label.values,
        (QVariantList { QVariantMap { { u"color"_s, u"green"_s }, { u"name"_s, u"Easy"_s } } }));
    // Neither plain mapping inserted or changed anything in the store.
    QVERIFY(!m_store->context()->hasChanges());
    QCOMPARE(count(PNPBoard::entityDescription()), 0);
}

void TestMappingMapper::targetReceivesTopLevelObject()
{
    // A board made locally, without an identifier, serves as the target.
    auto *board = PNPBoard::insertNew();
    board->setName(u"Made here"_s);
    QVERIFY(board->save());
    const PNPMappingOutcome outcome
        = map(R"({ "id": "b7", "name": "Made here", "url": "https://x/b/b7" })", u"PNPBoard"_s, board);
    QVERIFY(outcome.succeeded());
    QCOMPARE(first<PNPBoard>(outcome), board);
    QCOMPARE(board->identifier(), u"b7"_s);
    QCOMPARE(PNPBoard::findByIdentifier(u"b7"_s), board);
    QCOMPARE(count(PNPBoard::entityDescription()), 1);

    // An answer without an identifier never takes the target's away.
    QVERIFY(map(R"({ "id": null, "name": "Renamed" })", u"PNPBoard"_s, board).succeeded());
    QCOMPARE(board->identifier(), u"b7"_s);
    QCOMPARE(board->name(), u"Renamed"_s);
}

void TestMappingMapper::localCardUsesCardMapping()
{
    auto *card = PNPLocalCard::insertNew();
    card->setName(u"Offline"_s);
    QVERIFY(card->save());
    const PNPObjectMapping *mapping
        = PNPMappingProvider::shared().mappingForEntity(PNPLocalCard::entityDescription());
    QCOMPARE(mapping, PNPMappingProvider::shared().mappingForClass(u"PNPCard"_s));
    QVERIFY(mapWith(R"({ "id": "c5", "name": "Offline", "idShort": 12 })", *mapping, card).succeeded());
    QCOMPARE(card->identifier(), u"c5"_s);
    QCOMPARE(card->idShort(), 12);
    QVERIFY(map(R"([ { "id": "c5", "pos": 4 } ])", u"PNPCard"_s)
                .succeeded()); // later answers find it by identifier
    QCOMPARE(card->pos(), 4.0);
    // The local card is counted among PNPCard objects, and no second card was inserted for c5.
    QCOMPARE(count(PNPCard::entityDescription()), 1);
}

void TestMappingMapper::targetTakesOverAnIdentifierHeldByAnother()
{
    // The card came in through a board load before the answer to its own creation.
    QVERIFY(
        map(R"({ "id": "b1", "cards": [ { "id": "c5", "name": "Offline" } ] })", u"PNPBoard"_s).succeeded());
    auto *card = PNPLocalCard::insertNew();
    card->setName(u"Offline"_s);
    QVERIFY(card->save());
    const PNPMappingOutcome outcome
        = map(R"({ "id": "c5", "name": "Offline", "idBoard": "b1" })", u"PNPCard"_s, card);
    QVERIFY(outcome.succeeded());
    // The takeover is reported once, and only one card remains.
    QCOMPARE(outcome.problems.size(), 1);
    QCOMPARE(count(PNPCard::entityDescription()), 1);
    QCOMPARE(PNPCard::findByIdentifier(u"c5"_s), card);
    QCOMPARE(card->board()->identifier(), u"b1"_s);
}

void TestMappingMapper::boardLabelsAreReplacedWithoutLeftovers()
{
    QVERIFY(map(R"({ "id": "b1", "labelNames": { "red": "Urgent" } })", u"PNPBoard"_s).succeeded());
    QVERIFY(map(R"({ "id": "b1", "labelNames": { "green": "Easy" } })", u"PNPBoard"_s).succeeded());
    auto *labels = PNPBoard::findByIdentifier(u"b1"_s)->boardLabels();
    QCOMPARE(labels->greenName(), u"Easy"_s);
    QVERIFY(!labels->value(PNPBoardLabels::redNameKey).isValid()); // a new object: no stale names
    // The labels object from the first answer does not stay behind.
    QCOMPARE(count(PNPBoardLabels::entityDescription()), 1);
}

void TestMappingMapper::badBodiesStoreNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("error");
    using E = PNPMappingOutcome::Error;
    QTest::newRow("text") << QByteArray("invalid token\n") << int(E::MalformedJSON);
    QTest::newRow("empty") << QByteArray() << int(E::MalformedJSON);
    QTest::newRow("truncated") << QByteArray(R"({ "id": "b1", "cards": [ { "id": "c9" )")
                               << int(E::MalformedJSON);
    QTest::newRow("trailing garbage") << QByteArray(R"({ "id": "b1" } x)") << int(E::MalformedJSON);
    // Valid JSON with a scalar root is an unexpected response rather than malformed text.
    QTest::newRow("string") << QByteArray(R"("b1")") << int(E::UnexpectedResponse);
    QTest::newRow("number") << QByteArray("42") << int(E::UnexpectedResponse);
    QTest::newRow("null") << QByteArray("null") << int(E::UnexpectedResponse);
    // 300 nested arrays are rejected by the parser, so they count as malformed JSON.
    QTest::newRow("too deep") << QByteArray(300, '[') + QByteArray(300, ']') << int(E::MalformedJSON);
}

void TestMappingMapper::badBodiesStoreNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, error);
    // Stored first, so any trace a failing body left on b1 or its cards would show.
    QVERIFY(map(R"({ "id": "b1", "name": "Kept", "cards": [ { "id": "c1" } ] })", u"PNPBoard"_s).succeeded());
    const PNPMappingOutcome outcome = map(body, u"PNPBoard"_s);
    QCOMPARE(int(outcome.error), error);
    QVERIFY(!outcome.errorMessage.isEmpty());
    // A failed mapping leaves no unsaved changes in the main context.
    QVERIFY(!m_store->context()->hasChanges());
    QCOMPARE(PNPBoard::findByIdentifier(u"b1"_s)->name(), u"Kept"_s);
    QCOMPARE(PNPBoard::findByIdentifier(u"b1"_s)->cards().size(), 1);
}

void TestMappingMapper::deepNestingIsCutOff()
{
    // board → cards → board → cards → … far past any real answer; the levels within reach are mapped.
    QByteArray json;
    const int levels = 60;
    // Levels alternate between a board with a cards array and a card with a board object: i = 0
    // writes b0 and opens "cards": [, i = 1 writes c1 and opens "board":.
    for (int i = 0; i < levels; ++i)
        json += (i % 2 == 0 ? QByteArray(R"({ "id": "b)") : QByteArray(R"({ "id": "c)"))
            + QByteArray::number(i)
            + (i % 2 == 0 ? QByteArray(R"(", "cards": [ )") : QByteArray(R"(", "board": )"));
    json += R"({ "id": "innermost" })";
    // Even levels close with "] }" and odd ones with "}", mirroring what each opened.
    for (int i = levels - 1; i >= 0; --i)
        json += i % 2 == 0 ? "] }" : "}";
    const PNPMappingOutcome outcome = map(json, u"PNPBoard"_s);
    QVERIFY2(outcome.succeeded(), qPrintable(outcome.errorMessage));
    // The cut-off depth is reported as one problem, while the mapping as a whole still succeeds.
    QCOMPARE(outcome.problems.size(), 1);
    QVERIFY(PNPBoard::findByIdentifier(u"b0"_s));
    QVERIFY(PNPBoard::findByIdentifier(u"b30"_s));
    // b30 is still within reach, and b58 is past the cut-off.
    QVERIFY(!PNPBoard::findByIdentifier(u"b58"_s));
}

void TestMappingMapper::backgroundMappingIsMergedIntoMain()
{
    QVERIFY(map(R"({ "id": "c1", "name": "Before" })", u"PNPCard"_s).succeeded());
    auto *card = PNPCard::findByIdentifier(u"c1"_s);
    PNPMappingOutcome outcome;
    QThread *worker = QThread::create([&outcome] {
        // Called without a context, on a thread other than the main context's.
        outcome = PNPResponseMapper::mapResponse(
            R"([ { "id": "c1", "name": "After" }, { "id": "c2", "name": "New" } ])",
            *PNPMappingProvider::shared().mappingForClass(u"PNPCard"_s));
    });
    worker->start();
    // The 10 s limit fails the test if the worker hangs, instead of blocking the run.
    QVERIFY(worker->wait(10000));
    delete worker;
    QVERIFY(outcome.succeeded());
    const QList<PNPManagedObject *> objects = outcome.objectsInContext(m_store->context());
    QCOMPARE(objects.size(), 2);
    // The existing card object is updated in place in the main context; no copy of it is made.
    QCOMPARE(objects.first(), card);
    QCOMPARE(card->name(), u"After"_s);
    QCOMPARE(static_cast<PNPCard *>(objects.last())->name(), u"New"_s);
}

QTEST_GUILESS_MAIN(TestMappingMapper)
#include "tst_mapping_mapper.moc"
