// The board's update messages as they reach the store: what each kind of message maps, what it tells the
// board screen, and what it leaves alone.

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPBoardUpdateReceiver.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPJSONParser.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tells every call as one line: "<call> <identifier> <arguments>".
class RecordingBoard : public PNPBoardUpdateReceiverDelegate {
public:
    // Filled in call order. The test compares the whole list, so an extra, missing or reordered
    // call fails the row.
    QStringList calls;

    // Bools print as 0 or 1 and the position in its shortest form, such as 100 or 0, which is how
    // the table's expected strings spell them. A call without a previous list prints "-".
    void reloadCard(
        PNPCard *card, bool isNew, bool wasArchived, double previousPos, PNPList *previousList) override
    {
        calls.append(
            u"reloadCard %1 new=%2 wasArchived=%3 previousPos=%4 previousList=%5"_s.arg(card->identifier())
                .arg(isNew)
                .arg(wasArchived)
                .arg(previousPos)
                .arg(previousList ? previousList->identifier() : u"-"_s));
    }
    void willDeleteCard(PNPCard *card) override
    {
        // stored= records whether the card is not yet marked deleted when the delegate hears of
        // it. The expected "stored=1" means this call comes before the deletion.
        calls.append(u"willDeleteCard %1 stored=%2"_s.arg(card->identifier()).arg(!card->isDeleted()));
    }
    void receivedAction(PNPAction *action, bool isNew) override
    {
        calls.append(u"receivedAction %1 new=%2"_s.arg(action->identifier()).arg(isNew));
    }
    void reloadList(PNPList *list, bool isNew, double previousPos, bool wasArchived) override
    {
        calls.append(u"reloadList %1 new=%2 previousPos=%3 wasArchived=%4"_s.arg(list->identifier())
                         .arg(isNew)
                         .arg(previousPos)
                         .arg(wasArchived));
    }
    void boardChanged() override { calls.append(u"boardChanged"_s); }
};

// Splices the JSON text together with no escaping, so event and typeName must not contain quotes.
// deltas goes in raw, which lets a row send any JSON value, even one that is not an array.
QByteArray message(const char *event, const char *typeName, const QByteArray &deltas)
{
    return "{\"notify\":{\"event\":\"" + QByteArray(event) + "\",\"typeName\":\"" + typeName
        + "\",\"deltas\":" + deltas + "}}";
}

} // namespace

// Every row of messages_data runs against a fresh store that init builds and cleanup drops, so no
// row sees another row's updates.
class BoardUpdatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void messages_data();
    void messages();

private:
    // "<Entity>:<identifier>:<key>=<value>": a stored value ("-" for none; an object by its identifier);
    // "<Entity>:<identifier>" alone: the object is not stored.
    QString check(const QString &what) const;
    PNPManagedObject *find(const QString &entity, const QString &identifier) const;

    // Lives as long as the test object, so the store file inside it outlives a row. This is why
    // init removes the file before opening.
    QTemporaryDir m_directory;
    std::unique_ptr<PNPPersistentStore> m_store;
    PNPManagedObjectContext *m_context = nullptr;
    PNPBoard *m_board = nullptr;
};

void BoardUpdatesTest::init()
{
    // Removing the previous row's file makes the store open empty. Without it, the fixture inserts
    // below would repeat identifiers that are already stored.
    QFile::remove(m_directory.filePath(u"store.sqlite"_s));
    m_store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), m_directory.filePath(u"store.sqlite"_s));
    QVERIFY(m_store->open());
    m_context = m_store->mainContext();

    // The shown board "b1" with its list "l1" holding card "c1"; another board "b2" with list "l2" and card
    // "c2"; alice; a membership that lost its board.
    m_board = m_context->insert<PNPBoard>();
    m_board->setIdentifier(u"b1"_s);
    m_board->setName(u"Roadmap"_s);
    auto *other = m_context->insert<PNPBoard>();
    other->setIdentifier(u"b2"_s);
    // Each tuple gives a list and its card the same position: l1 and c1 sit at 100, l2 and c2 at
    // 200. Those are the previousPos values the table expects.
    for (auto [listId, cardId, board, pos] :
        { std::tuple { u"l1"_s, u"c1"_s, m_board, 100.0 }, std::tuple { u"l2"_s, u"c2"_s, other, 200.0 } }) {
        auto *list = m_context->insert<PNPList>();
        list->setIdentifier(listId);
        list->setName(listId);
        list->setPos(pos);
        list->setBoard(board);
        auto *card = m_context->insert<PNPCard>();
        card->setIdentifier(cardId);
        card->setName(cardId);
        card->setPos(pos);
        card->setClosed(false);
        card->setList(list);
        card->setBoard(board);
    }
    auto *alice = m_context->insert<PNPMember>();
    alice->setIdentifier(u"m1"_s);
    alice->setStatus(u"active"_s);
    // The membership gets no board. The board-update row then asserts that it is no longer stored.
    m_context->insert<PNPBoardMembership>()->setIdentifier(u"orphan"_s);
    // Saving here means the fixture itself leaves no pending changes, so the later hasChanges
    // assertion measures only what the receiver did.
    QVERIFY(m_context->save());
}

void BoardUpdatesTest::cleanup()
{
    m_store.reset();
}

PNPManagedObject *BoardUpdatesTest::find(const QString &entity, const QString &identifier) const
{
    // Check entries drop the "PNP" prefix, so "Card" looks up "PNPCard". An unknown entity yields
    // null, which check treats as not stored.
    const PNPEntityDescription *description = PNPModelRegistry::model().entity(u"PNP"_s + entity);
    return description ? m_context->objectWithIdentifier(*description, identifier) : nullptr;
}

QString BoardUpdatesTest::check(const QString &what) const
{
    // Example: for "Card:c1:name=Renamed" the text before the first "=" is "Card:c1:name", split
    // into entity, identifier and key. An entry with only two parts is an absence check: it fails
    // when the object is found and not deleted.
    const QStringList parts = what.section(u'=', 0, 0).split(u':');
    PNPManagedObject *object = find(parts.at(0), parts.at(1));
    if (parts.size() == 2)
        return object && !object->isDeleted() ? u"%1 is stored"_s.arg(what) : QString();
    // A three-part entry needs the object, whether or not it is marked deleted.
    if (!object)
        return u"%1: not stored"_s.arg(what);
    const QVariant value = object->valueForKey(parts.at(2));
    // Values become text in order. A non-null related object gives its uniqueIdentifier and a bool
    // gives true or false. Any other valid value that is not an object gives toString. A null
    // relation or an invalid value stays "-".
    QString text = u"-"_s;
    if (value.canConvert<PNPManagedObject *>() && value.value<PNPManagedObject *>())
        text = value.value<PNPManagedObject *>()->uniqueIdentifier();
    else if (value.metaType().id() == QMetaType::Bool)
        text = value.toBool() ? u"true"_s : u"false"_s;
    else if (value.isValid() && !value.canConvert<PNPManagedObject *>())
        text = value.toString();
    // The expected text is everything after the first "=", so "Card:c1:pos=5" compares against the
    // double's text "5". An empty result means the check passed.
    return text == what.section(u'=', 1) ? QString() : u"%1, but is %2"_s.arg(what, text);
}

void BoardUpdatesTest::messages_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("checks");

    // Fields absent from the delta keep their values; the card stays in l1.
    QTest::newRow("card renamed")
        << message("updateModels", "Card", R"([{"id":"c1","name":"Renamed"}])")
        << QStringList { u"reloadCard c1 new=0 wasArchived=0 previousPos=100 previousList=l1"_s }
        << QStringList { u"Card:c1:name=Renamed"_s, u"Card:c1:list=l1"_s };
    // "_id" names the object as well as "id". The reported previous list and position are the
    // values from before the move.
    QTest::newRow("card moved to another list, named by _id")
        << message("updateModels", "Card", R"([{"_id":"c1","idList":"l2","pos":5}])")
        << QStringList { u"reloadCard c1 new=0 wasArchived=0 previousPos=100 previousList=l1"_s }
        << QStringList { u"Card:c1:list=l2"_s, u"Card:c1:pos=5"_s };
    // An unknown identifier creates the card. It reports new=1, a previous position of 0 and no
    // previous list.
    QTest::newRow("card made elsewhere")
        << message(
               "updateModels", "Card", R"([{"id":"c9","name":"New","idList":"l1","idBoard":"b1","pos":7}])")
        << QStringList { u"reloadCard c9 new=1 wasArchived=0 previousPos=0 previousList=-"_s }
        << QStringList { u"Card:c9:list=l1"_s, u"Card:c9:name=New"_s };
    // c2 was already stored on b2, yet it is reported new=1 because it is new to this board. It
    // still carries its old list l2 and position 200.
    QTest::newRow("card moved here from another board")
        << message("updateModels", "Card", R"([{"id":"c2","idList":"l1","idBoard":"b1"}])")
        << QStringList { u"reloadCard c2 new=1 wasArchived=0 previousPos=200 previousList=l2"_s }
        << QStringList { u"Card:c2:list=l1"_s };
    // wasArchived reports the state before the delta, which is why it reads 0 although closed
    // becomes true.
    QTest::newRow("card archived")
        << message("updateModels", "Card", R"([{"id":"c1","closed":true}])")
        << QStringList { u"reloadCard c1 new=0 wasArchived=0 previousPos=100 previousList=l1"_s }
        << QStringList { u"Card:c1:closed=true"_s };
    // The bare number 17 and the delta without an identifier are skipped without stopping the
    // rest. c1 still gets exactly one reload.
    QTest::newRow("one bad delta among good ones")
        << message("updateModels", "Card", R"([17,{"id":"c1","name":"Kept"},{"name":"no id"}])")
        << QStringList { u"reloadCard c1 new=0 wasArchived=0 previousPos=100 previousList=l1"_s }
        << QStringList { u"Card:c1:name=Kept"_s };
    // Only stored cards are announced, so "unknown" produces no call. The two-part check asserts
    // that c1 is gone.
    QTest::newRow("card deleted") << message("deleteModels", "Card", R"([{"id":"c1"},{"id":"unknown"}])")
                                  << QStringList { u"willDeleteCard c1 stored=1"_s }
                                  << QStringList { u"Card:c1"_s };
    QTest::newRow("list renamed") << message("updateModels", "List", R"([{"id":"l1","name":"Doing"}])")
                                  << QStringList { u"reloadList l1 new=0 previousPos=100 wasArchived=0"_s }
                                  << QStringList { u"List:l1:name=Doing"_s, u"List:l1:board=b1"_s };
    // A list taken over from b2 counts as new here, with its old position of 200.
    QTest::newRow("list moved here from another board")
        << message("updateModels", "List", R"([{"id":"l2","idBoard":"b1","pos":1}])")
        << QStringList { u"reloadList l2 new=1 previousPos=200 wasArchived=0"_s }
        << QStringList { u"List:l2:board=b1"_s };
    // l9, nested in the board delta, is not created, and the orphan membership is no longer
    // stored. The delegate hears only boardChanged.
    QTest::newRow("board renamed, its lists left alone")
        << message("updateModels", "Board",
               R"([{"id":"b1","name":"Roadmap 2","lists":[{"id":"l9","name":"x"}]}])")
        << QStringList { u"boardChanged"_s }
        << QStringList { u"Board:b1:name=Roadmap 2"_s, u"List:l9"_s, u"BoardMembership:orphan"_s };
    // An update for a board other than the one shown produces no call, and b2's name stays unset.
    QTest::newRow("another board") << message("updateModels", "Board", R"([{"id":"b2","name":"Not shown"}])")
                                   << QStringList {} << QStringList { u"Board:b2:name=-"_s };
    // fullName is taken from the delta, but status keeps its stored "active" rather than the
    // delta's "idle".
    QTest::newRow("member, without presence")
        << message("updateModels", "Member", R"([{"id":"m1","fullName":"Alice A.","status":"idle"}])")
        << QStringList {} << QStringList { u"Member:m1:fullName=Alice A."_s, u"Member:m1:status=active"_s };
    // The action is stored with its member, creator, card and added-member identifier, and it
    // reaches the delegate as new.
    QTest::newRow("member added to a card") << message("updateModels", "Action",
        R"([{"id":"a1","type":"addMemberToCard","date":"2026-01-02T10:00:00.000Z","idMemberCreator":"m1",)"
        R"("data":{"idMember":"m1","board":{"id":"b1"},"card":{"id":"c1"}}}])")
                                            << QStringList { u"receivedAction a1 new=1"_s }
                                            << QStringList { u"Action:a1:memberAddedId=m1"_s,
                                                   u"Action:a1:memberCreator=m1"_s, u"Action:a1:member=m1"_s,
                                                   u"Action:a1:card=c1"_s };
    // An action of another board is neither stored nor announced.
    QTest::newRow("action of another board") << message("updateModels", "Action",
        R"([{"id":"a2","type":"commentCard","data":{"text":"hi","board":{"id":"b2"},"card":{"id":"c2"}}}])")
                                             << QStringList {} << QStringList { u"Action:a2"_s };
    // An updateCard action is neither stored nor announced.
    QTest::newRow("action of a type not shown live") << message(
        "updateModels", "Action", R"([{"id":"a3","type":"updateCard","data":{"old":{"name":"x"}}}])")
                                                     << QStringList {} << QStringList { u"Action:a3"_s };
    // A checklist is stored only when its card is; k2 names an unknown card and is dropped.
    // Checklists cause no delegate call either way.
    QTest::newRow("checklist of a stored card, and of an unknown one")
        << message("updateModels", "Checklist",
               R"([{"id":"k1","idCard":"c1","name":"Steps"},{"id":"k2","idCard":"c404","name":"Lost"}])")
        << QStringList {} << QStringList { u"Checklist:k1:card=c1"_s, u"Checklist:k2"_s };
    // This row and the ones below all leave c1's name at its fixture value "c1" and call nothing.
    QTest::newRow("ignored event") << message("archiveModels", "Card", R"([{"id":"c1","name":"x"}])")
                                   << QStringList {} << QStringList { u"Card:c1:name=c1"_s };
    QTest::newRow("ignored delete") << message("deleteModels", "Action", R"([{"id":"c1"}])") << QStringList {}
                                    << QStringList { u"Card:c1:name=c1"_s };
    QTest::newRow("deltas not an array") << message("updateModels", "Card", R"({"id":"c1","name":"x"})")
                                         << QStringList {} << QStringList { u"Card:c1:name=c1"_s };
    QTest::newRow("no notify") << QByteArray(R"({"reqid":3,"result":{}})") << QStringList {}
                               << QStringList { u"Card:c1:name=c1"_s };
    QTest::newRow("not an object") << QByteArray(R"(["notify"])") << QStringList {}
                                   << QStringList { u"Card:c1:name=c1"_s };
}

void BoardUpdatesTest::messages()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, checks);

    RecordingBoard board;
    // The receiver lives only for this one message. It works on b1 and reports to the recording
    // delegate.
    PNPBoardUpdateReceiver(m_board, &board).receivedMessage(PNPJSONParser::objectFromString(message));
    QCOMPARE(board.calls, calls);
    // This holds for ignored messages too, which must leave no half-applied changes.
    QVERIFY2(!m_context->hasChanges(), "every update is saved");
    for (const QString &what : std::as_const(checks)) {
        const QString failure = check(what);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
}

QTEST_GUILESS_MAIN(BoardUpdatesTest)
#include "tst_screens_board_updates.moc"
