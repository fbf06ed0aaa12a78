/*
 * Unit tests for how local model objects become outgoing requests to the service. Each test opens
 * a fresh MappingTestStore and builds a small saved graph: board, two lists, card, checklist and
 * check item. It then changes objects and checks four things: the route PNPRoutes builds, the keys
 * PNPOutgoingFields reports for changes and creates, the form text PNPFormEncoding produces, and
 * the JSON PNPSerializedBodies produces. Comparisons are on exact strings and byte arrays, so any
 * change to key names, ordering or escaping shows up here.
 */
#include "MappingTestStore.h"

#include "PNPFormEncoding.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPOutgoingFields.h"
#include "PNPRoutes.h"
#include "PNPSerializedBodies.h"

using namespace Qt::StringLiterals;

// What goes back to the service: request paths, changed and create fields, and the body encodings.
class TestMappingOutgoing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void routes_data();
    void routes();
    void routeValuesStayInTheirSegment();
    void missingRoutesAreProgrammingErrors();
    void cardMoveSendsListAndPosition();
    void clearedValuesAreSentEmpty();
    void coverSendsBothFields();
    void boardLabelsTravelUnderBoardNames();
    void localOnlyFieldsOutsideIgnoreListsAreSent();
    void checkItemTickSendsState();
    void unchangedObjectSendsNothing();
    void createValues();
    void fieldRulesPerEntity();
    void formEncoding();
    void serializedBodies();

private:
    // Owns the test context; the raw object pointers below point into it and are only valid
    // between init and the matching cleanup.
    std::unique_ptr<MappingTestStore> m_store;
    PNPBoard *m_board = nullptr;
    PNPList *m_list = nullptr;
    PNPList *m_otherList = nullptr;
    PNPCard *m_card = nullptr;
    PNPChecklist *m_checklist = nullptr;
    PNPChecklistItem *m_item = nullptr;
};

void TestMappingOutgoing::init()
{
    m_store = std::make_unique<MappingTestStore>();
    QVERIFY(m_store->isOpen());
    // Identifiers set here are what the routes and id fields expect, for example b1 in /boards/b1
    // and l1 in idList.
    m_board = PNPBoard::insertNew();
    m_board->setIdentifier(u"b1"_s);
    m_board->setName(u"Plans"_s);
    m_list = PNPList::insertNew();
    m_list->setIdentifier(u"l1"_s);
    m_list->setBoard(m_board);
    m_otherList = PNPList::insertNew();
    m_otherList->setIdentifier(u"l2"_s);
    m_otherList->setBoard(m_board);
    m_card = PNPCard::insertNew();
    m_card->setIdentifier(u"c1"_s);
    m_card->setName(u"Write"_s);
    m_card->setPos(16384);
    m_card->setDue(QDateTime(QDate(2013, 2, 3), QTime(4, 5, 6), Qt::UTC));
    m_card->setIdList(u"l1"_s);
    m_card->setList(m_list);
    m_card->setBoard(m_board);
    m_checklist = PNPChecklist::insertNew();
    m_checklist->setIdentifier(u"k1"_s);
    m_checklist->setName(u"Steps"_s);
    m_checklist->setCard(m_card);
    m_item = PNPChecklistItem::insertNew();
    m_item->setIdentifier(u"i1"_s);
    m_item->setName(u"First"_s);
    m_item->setPos(1);
    m_item->setState(u"incomplete"_s);
    m_item->setChecklist(m_checklist);
    // Saving makes this graph the baseline, so later tests see only their own edits as changes;
    // unchangedObjectSendsNothing checks that board, card and list all report nothing after this
    // save.
    QVERIFY(m_board->save());
}

void TestMappingOutgoing::cleanup()
{
    // Dropping the store discards every object, so no test sees another test's edits; init
    // rebuilds the fixture before the next test.
    m_store.reset();
}

void TestMappingOutgoing::routes_data()
{
    QTest::addColumn<QString>("entity");
    // The column stores the method as an int; routes() converts it back with
    // PNPRequestMethod(method).
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("path");
    using M = PNPRequestMethod;
    QTest::newRow("card create") << u"PNPCard"_s << int(M::Post) << u"/lists/l1/cards"_s;
    QTest::newRow("local card create") << u"PNPLocalCard"_s << int(M::Post) << u"/lists/l1/cards"_s;
    QTest::newRow("card update") << u"PNPCard"_s << int(M::Put) << u"/cards/c1"_s;
    // Rows tagged (any) check that a route still resolves for that method, here a Get on a card
    // giving the same path as the Put.
    QTest::newRow("card read (any)") << u"PNPCard"_s << int(M::Get) << u"/cards/c1"_s;
    QTest::newRow("list create") << u"PNPList"_s << int(M::Post) << u"/boards/b1/lists"_s;
    QTest::newRow("list delete (any)") << u"PNPList"_s << int(M::Delete) << u"/lists/l1"_s;
    QTest::newRow("board create") << u"PNPBoard"_s << int(M::Post) << u"/boards"_s;
    QTest::newRow("board update") << u"PNPBoard"_s << int(M::Put) << u"/boards/b1"_s;
    QTest::newRow("checklist create") << u"PNPChecklist"_s << int(M::Post) << u"/cards/c1/checklists"_s;
    QTest::newRow("checklist update") << u"PNPChecklist"_s << int(M::Put) << u"/checklists/k1"_s;
    // Checklist delete nests under the owning card, unlike checklist update, so the route must
    // follow checklist to card to get c1.
    QTest::newRow("checklist delete") << u"PNPChecklist"_s << int(M::Delete) << u"/cards/c1/checklists/k1"_s;
    QTest::newRow("check item create")
        << u"PNPChecklistItem"_s << int(M::Post) << u"/checklists/k1/checkItems?returnAllCheckItems=false"_s;
    QTest::newRow("check item update")
        << u"PNPChecklistItem"_s << int(M::Put) << u"/cards/c1/checklist/k1/checkItem/i1"_s;
    QTest::newRow("attachment create") << u"PNPAttachment"_s << int(M::Post) << u"/cards/c1/attachments"_s;
    QTest::newRow("attachment delete")
        << u"PNPAttachment"_s << int(M::Delete) << u"/cards/c1/attachments/a1"_s;
    QTest::newRow("comment post") << u"PNPLocalComment"_s << int(M::Post) << u"/cards/c1/actions/comments"_s;
    QTest::newRow("member update") << u"PNPMember"_s << int(M::Put) << u"/members/m1"_s;
    QTest::newRow("organization (any)") << u"PNPOrganization"_s << int(M::Get) << u"/organizations/o1"_s;
    QTest::newRow("action update (any)") << u"PNPAction"_s << int(M::Put) << u"/actions/x1"_s;
    // Action create keeps a trailing slash and no identifier, while action update appends x1.
    QTest::newRow("action create") << u"PNPAction"_s << int(M::Post) << u"/actions/"_s;
}

void TestMappingOutgoing::routes()
{
    QFETCH(QString, entity);
    QFETCH(int, method);
    QFETCH(QString, path);
    // Entities built in init are reused; any other entity is inserted by name through the model
    // registry.
    PNPManagedObject *object = nullptr;
    if (entity == u"PNPCard")
        object = m_card;
    else if (entity == u"PNPList")
        object = m_list;
    else if (entity == u"PNPBoard")
        object = m_board;
    else if (entity == u"PNPChecklist")
        object = m_checklist;
    else if (entity == u"PNPChecklistItem")
        object = m_item;
    else {
        const QHash<QString, QString> identifiers { { u"PNPAttachment"_s, u"a1"_s },
            { u"PNPMember"_s, u"m1"_s }, { u"PNPOrganization"_s, u"o1"_s }, { u"PNPAction"_s, u"x1"_s } };
        // For example PNPAttachment gets identifier a1 and, because it has a card property, card
        // c1, giving /cards/c1/attachments/a1. PNPLocalComment has no identifier entry, so only
        // its card yields /cards/c1/actions/comments.
        object = m_store->context()->insertObject(*PNPModelRegistry::model().entity(entity));
        if (identifiers.contains(entity))
            object->setValueForKey(identifiers.value(entity), u"identifier"_s);
        // Relationships are set only when the entity has the property, so setValueForKey is never
        // called with an unknown key.
        if (object->entity().property(u"card"_s))
            object->setValueForKey(QVariant::fromValue<PNPManagedObject *>(m_card), u"card"_s);
        if (object->entity().property(u"list"_s))
            object->setValueForKey(QVariant::fromValue<PNPManagedObject *>(m_list), u"list"_s);
    }
    QCOMPARE(PNPRoutes::pathForObject(object, PNPRequestMethod(method)), path);
}

void TestMappingOutgoing::routeValuesStayInTheirSegment()
{
    // Slash, space and question mark are percent-encoded, so the identifier cannot add path
    // segments or start a query string.
    m_card->setIdentifier(u"a/b c?d"_s);
    QCOMPARE(PNPRoutes::pathForObject(m_card, PNPRequestMethod::Put), u"/cards/a%2Fb%20c%3Fd"_s);
    m_card->setIdentifier(u".."_s);
    // Dots are encoded too, so an identifier of .. cannot act as a parent segment.
    QCOMPARE(PNPRoutes::pathForObject(m_card, PNPRequestMethod::Put), u"/cards/%2E%2E"_s);
    // pathForClass has no object, so it reads route values through this callback; only the color
    // key path returns a value.
    const auto label = [](const QString &keyPath) { return keyPath == u"color" ? u"green"_s : QString(); };
    QCOMPARE(PNPRoutes::pathForClass(u"PNPLabel"_s, PNPRequestMethod::Delete, label), u"/labels/green"_s);
    // The Post route needs no value, so the callback's empty results do not matter here.
    QCOMPARE(PNPRoutes::pathForClass(u"PNPLabel"_s, PNPRequestMethod::Post, label), u"/labels"_s);
}

void TestMappingOutgoing::missingRoutesAreProgrammingErrors()
{
    try {
        // Check items have no GET route; the exception message names both the entity and the
        // method.
        PNPRoutes::pathForObject(m_item, PNPRequestMethod::Get);
        QFAIL("no route expected");
    } catch (const PNPInternalInconsistencyException &e) {
        QCOMPARE(e.message(),
            u"Unable to find a routable path for object of type 'PNPChecklistItem' for HTTP Method 'GET'"_s);
    }
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException,
        PNPRoutes::pathForObject(PNPBoardLabels::insertNew(), PNPRequestMethod::Put));
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, PNPRoutes::pathForClass(u"PNPLabel"_s, PNPRequestMethod::Put, {}));
}

void TestMappingOutgoing::cardMoveSendsListAndPosition()
{
    // Only idList and pos reach the result. The list relationship, the board set to nullptr and
    // the badge votes all change too but produce no keys.
    m_card->setList(m_otherList);
    m_card->setIdList(u"l2"_s);
    // A fractional position is kept as is, 8192.5, not rounded.
    m_card->setPos(8192.5);
    m_card->setBoard(nullptr);
    m_card->setBadgesVotes(9);
    const QVariantMap values = PNPOutgoingFields::pnpChangedValues(m_card);
    QCOMPARE(values, (QVariantMap { { u"idList"_s, u"l2"_s }, { u"pos"_s, 8192.5 } }));
}

void TestMappingOutgoing::clearedValuesAreSentEmpty()
{
    // A cleared value is sent as an empty string, not left out, so the server clears the field;
    // the form body becomes due=.
    m_card->setValue(PNPCard::dueKey, QVariant());
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_card), (QVariantMap { { u"due"_s, u""_s } }));
    QCOMPARE(PNPFormEncoding::encode(PNPOutgoingFields::pnpChangedValues(m_card)), QByteArray("due="));
}

void TestMappingOutgoing::coverSendsBothFields()
{
    auto *attachment = PNPAttachment::insertNew();
    attachment->setIdentifier(u"a1"_s);
    attachment->setCard(m_card);
    // Saving first keeps the new attachment's creation out of the card's change set, so only the
    // two cover edits remain.
    QVERIFY(m_card->save());
    m_card->setCoverAttachment(attachment);
    m_card->setIdAttachmentCover(u"a1"_s);
    // The cover relationship is sent as the attachment's identifier, so both keys carry a1.
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_card),
        (QVariantMap { { u"coverAttachment"_s, u"a1"_s }, { u"idAttachmentCover"_s, u"a1"_s } }));
}

void TestMappingOutgoing::boardLabelsTravelUnderBoardNames()
{
    auto *labels = PNPBoardLabels::insertNew();
    labels->setRedName(u"Urgent"_s);
    m_board->setBoardLabels(labels);
    QVERIFY(m_board->save());
    // Saving the board also commits the related labels object, so an immediate check finds
    // nothing.
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_board), QVariantMap());

    labels->setRedName(u"On fire"_s);
    m_board->setPrefsPermissionLevel(u"org"_s);
    const QVariantMap values = PNPOutgoingFields::pnpChangedValues(m_board);
    // An edit on the related labels object is reported on the board, under a slash-separated
    // server name, together with the slash-style prefs key.
    QCOMPARE(values,
        (QVariantMap { { u"labelNames/red"_s, u"On fire"_s }, { u"prefs/permissionLevel"_s, u"org"_s } }));
    QCOMPARE(PNPFormEncoding::encode(values),
        QByteArray("labelNames%2Fred=On%20fire&prefs%2FpermissionLevel=org"));
}

void TestMappingOutgoing::localOnlyFieldsOutsideIgnoreListsAreSent()
{
    const QDateTime viewed(QDate(2013, 5, 6), QTime(7, 8, 9), Qt::UTC);
    m_board->setDateLastViewed(viewed);
    m_board->setPinned(true); // ignored
    m_board->setListCount(7); // ignored
    // dateLastViewed has no server-side counterpart shown here, yet it is sent because it is not
    // on the board's ignore list.
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_board), (QVariantMap { { u"dateLastViewed"_s, viewed } }));
    QCOMPARE(PNPFormEncoding::encode(PNPOutgoingFields::pnpChangedValues(m_board)),
        QByteArray("dateLastViewed=2013-05-06%2007%3A08%3A09%20%2B0000"));
}

void TestMappingOutgoing::checkItemTickSendsState()
{
    m_item->setState(u"complete"_s);
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_item), (QVariantMap { { u"state"_s, u"complete"_s } }));
    m_item->setIdentifier(u"i2"_s);
    // A changed identifier is sent under the server name id.
    QCOMPARE(PNPOutgoingFields::pnpChangedValues(m_item).value(u"id"_s),
        QVariant(u"i2"_s)); // renamed, not ignored
}

void TestMappingOutgoing::unchangedObjectSendsNothing()
{
    for (PNPManagedObject *object : { static_cast<PNPManagedObject *>(m_board),
             static_cast<PNPManagedObject *>(m_card), static_cast<PNPManagedObject *>(m_list) })
        QCOMPARE(PNPOutgoingFields::pnpChangedValues(object), QVariantMap());
    // An empty map encodes to an empty byte array, with no stray separator.
    QCOMPARE(PNPFormEncoding::encode({}), QByteArray());
}

void TestMappingOutgoing::createValues()
{
    auto *board = PNPBoard::insertNew();
    board->setName(u"New"_s);
    // Create values come only from fields that are set; a new board with just a name sends only
    // name.
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(board), (QVariantMap { { u"name"_s, u"New"_s } }));
    auto *organization = PNPOrganization::insertNew();
    organization->setIdentifier(u"o1"_s);
    board->setOrganization(organization);
    board->setDesc(u"About"_s);
    board->setPrefsPermissionLevel(u"org"_s);
    board->setPrefsSelfJoin(u"true"_s);
    // The organization relationship becomes idOrganization holding o1. Prefs use an underscore
    // here, prefs_permissionLevel, where changed values use prefs/permissionLevel.
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(board),
        (QVariantMap { { u"name"_s, u"New"_s }, { u"idOrganization"_s, u"o1"_s }, { u"desc"_s, u"About"_s },
            { u"prefs_permissionLevel"_s, u"org"_s }, { u"prefs_selfJoin"_s, u"true"_s } }));
    // The saved list has no name or pos yet, so nothing is included; unset create fields are
    // omitted.
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(m_list), (QVariantMap {}));
    m_list->setName(u"Doing"_s);
    m_list->setPos(32768);
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(m_list),
        (QVariantMap { { u"name"_s, u"Doing"_s }, { u"pos"_s, 32768.0 } }));
    auto *local = PNPLocalCard::insertNew();
    local->setName(u"Offline"_s);
    local->setPos(5);
    local->setDesc(u"not sent"_s);
    // desc is set but is not a create field for local cards, so only name and pos appear.
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(local),
        (QVariantMap { { u"name"_s, u"Offline"_s }, { u"pos"_s, 5.0 } }));
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(m_checklist), (QVariantMap { { u"name"_s, u"Steps"_s } }));
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(m_item),
        (QVariantMap { { u"name"_s, u"First"_s }, { u"pos"_s, 1.0 } }));
    // Members have no create fields, so even a fresh member gives an empty map.
    QCOMPARE(PNPOutgoingFields::pnpCreateValues(PNPMember::insertNew()), QVariantMap());
}

void TestMappingOutgoing::fieldRulesPerEntity()
{
    auto *local = PNPLocalCard::insertNew();
    // Local cards use the same ignore list as cards.
    QCOMPARE(PNPOutgoingFields::clientFieldsToIgnore(local), PNPOutgoingFields::clientFieldsToIgnore(m_card));
    QCOMPARE(PNPOutgoingFields::serverFieldNameForClientField(local, u"list"_s), u"idList"_s);
    // A null name means the field has no server counterpart; list maps to idList but board maps to
    // nothing for a local card.
    QVERIFY(PNPOutgoingFields::serverFieldNameForClientField(local, u"board"_s).isNull());
    QCOMPARE(PNPOutgoingFields::serverFieldNameForClientField(local, u"name"_s), u"name"_s);
    // Dotted key paths into related objects map to slash-separated server names.
    QCOMPARE(PNPOutgoingFields::serverFieldNameForClientField(m_board, u"boardLabels.blueName"_s),
        u"labelNames/blue"_s);
    QCOMPARE(
        PNPOutgoingFields::clientFieldNameToServerFieldNameMappings(m_list).value(u"board"_s), u"idBoard"_s);
    QVERIFY(PNPOutgoingFields::clientFieldNameToServerFieldNameMappings(PNPMember::insertNew()).isEmpty());
    // Create fields come back in the order name, pos.
    QCOMPARE(PNPOutgoingFields::createFields(m_item), (QStringList { u"name"_s, u"pos"_s }));
    QCOMPARE(PNPOutgoingFields::entityTypeString(m_card), u"cards"_s);
    QCOMPARE(PNPOutgoingFields::entityTypeString(m_board), u"boards"_s);
    QCOMPARE(PNPOutgoingFields::entityTypeString(m_item), u"checkItems"_s);
    // Entity type strings are the plural server names, with local cards as localcards.
    QCOMPARE(PNPOutgoingFields::entityTypeString(local), u"localcards"_s);
    QCOMPARE(PNPOutgoingFields::createMethod(m_card), u"create"_s);
}

void TestMappingOutgoing::formEncoding()
{
    const QVariantMap fields { { u"name"_s, u"a b&c=d~é/?#[]@!$'()*+,;\"<>%{}|\\^`\n\r-._"_s },
        { u"closed"_s, true }, { u"pinned"_s, false }, { u"pos"_s, 16384.5 }, { u"idShort"_s, 42LL },
        { u"due"_s, QDateTime(QDate(2013, 2, 3), QTime(4, 5, 6), Qt::UTC) } };
    // Pairs come out in key order, as a QVariantMap holds them: closed, due, idShort, name,
    // pinned, pos. Booleans become 1 and 0, the 64-bit integer prints as digits and the double
    // keeps its fraction. In values, every character except letters, digits and -._ is
    // percent-encoded, including the tilde and newline; non-ASCII text is turned into UTF-8 bytes
    // first.
    QCOMPARE(PNPFormEncoding::encode(fields),
        QByteArray(
            "closed=1&due=2013-02-03%2004%3A05%3A06%20%2B0000&idShort=42&name=a%20b%26c%3Dd%7E%C3%A9%2F%3F%"
            "23%5B%5D%40"
            "%21%24%27%28%29%2A%2B%2C%3B%22%3C%3E%25%7B%7D%7C%5C%5E%60%0A%0D-._&pinned=0&pos=16384.5"));
    QCOMPARE(PNPFormEncoding::contentType(), QByteArray("application/x-www-form-urlencoded"));
}

void TestMappingOutgoing::serializedBodies()
{
    auto *member = PNPMember::insertNew();
    member->setIdentifier(u"m1"_s);
    auto *comment = PNPLocalComment::insertNew();
    comment->setText(u"Looks \"good\""_s);
    auto *notification = PNPAction::insertNew();
    notification->setUnread(false);
    m_item->setPos(16384);
    // Member and label bodies wrap the single value in a value key.
    QCOMPARE(PNPSerializedBodies::memberValue(member), QByteArray(R"({"value":"m1"})"));
    QCOMPARE(PNPSerializedBodies::labelValue(u"purple"_s), QByteArray(R"({"value":"purple"})"));
    // Inner quotes in the comment text are escaped with backslashes in the JSON.
    const QByteArray commentBody = R"({"text":"Looks \"good\""})";
    QCOMPARE(PNPSerializedBodies::localComment(comment), commentBody);
    QCOMPARE(PNPSerializedBodies::newChecklist(m_checklist), QByteArray(R"({"name":"Steps"})"));
    // A whole-number pos is written without a fractional part.
    QCOMPARE(PNPSerializedBodies::newChecklistItem(m_item), QByteArray(R"({"name":"First","pos":16384})"));
    // unread is sent as the string false, not as a JSON boolean.
    QCOMPARE(PNPSerializedBodies::notificationUnread(notification), QByteArray(R"({"unread":"false"})"));
    QCOMPARE(PNPSerializedBodies::contentType(), QByteArray("application/json"));
}

// Runs the tests with a QCoreApplication only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestMappingOutgoing)
#include "tst_mapping_outgoing.moc"
