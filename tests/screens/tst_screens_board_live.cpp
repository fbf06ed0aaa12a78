// Live board updates on the board screen: recorded socket messages, applied through the store to the shown
// columns (the decision table: cards shown, removed, redrawn, moved through a placeholder, archived, moved
// to another board, deleted; dragged cards and lists landing; lists; the board; actions), and messages
// that must change nothing.
#include "FixedTextMeasurer.h"
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPBoardUpdateApplier.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardPadViewController.h"
#include "PNPJSONParser.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString message(const QString &event, const QString &typeName, const QString &deltas, int index = 0)
{
    // The notification puts event, typeName and deltas inside a "notify" object. A nonzero index
    // adds ixLastUpdateChannel beside it, and zero adds nothing. Example: message("deleteModels",
    // "Card", "[{\"id\":\"a3\"}]") yields
    // {"notify":{"event":"deleteModels","typeName":"Card","deltas":[{"id":"a3"}]}}, closed right
    // after notify.
    return u"{\"notify\":{\"event\":\"%1\",\"typeName\":\"%2\",\"deltas\":%3}%4}"_s.arg(
        event, typeName, deltas, index ? u",\"ixLastUpdateChannel\":%1"_s.arg(index) : QString());
}

QString cards(const QString &deltas, int index = 0)
{
    // Card updates pass the index through so the out-of-order and repeated rows can number their
    // messages; every other row leaves it at zero and sends no update number.
    return message(u"updateModels"_s, u"Card"_s, deltas, index);
}

QString lists(const QString &deltas)
{
    // List updates are never numbered, so no list row exercises the receiver's ordering check.
    return message(u"updateModels"_s, u"List"_s, deltas);
}

} // namespace

// QTest calls init before and cleanup after every test function and every data row, so each row
// starts from the same freshly built board and screen.
class TestScreensBoardLive : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole test object, unlike init.
    void initTestCase();
    // Builds the store, the shown screen, the applier and the receiver, and checks the starting
    // layout before any message arrives.
    void init();
    // Tears down in reverse order of dependence: the receiver before the applier it points at, the
    // applier before the screen it refers to.
    void cleanup();
    void messages_data();
    void messages();
    void aMovedTileLeavesTheOthersAlone();
    void anOpenCardScreenHearsOfItsCardsActions();

private:
    // The list's name is set to its identifier, so layout() prints lists by identifier until a
    // rename row changes the name.
    PNPList *addList(const QString &id, PNPBoard *board, double pos, bool closed = false);
    // The card takes its board from its list, so z1 belongs to board b2 and every other card to
    // m_board.
    PNPCard *addCard(const QString &id, PNPList *list, double pos, bool closed = false);
    // The columns in order, each "<list>[<cards>]", "_" for a placeholder, then "| <actions>" of the
    // sidebar's activity when it has any; "archived" for the archived panel.
    QString layout() const;
    // Messages go through the receiver one at a time and in order, so a later message sees what an
    // earlier one changed.
    void apply(const QStringList &messages);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    FixedTextMeasurer m_measurer;
    PNPBoard *m_board = nullptr;
    PNPBoardViewController *m_screen = nullptr; // belongs to the window's container
    // Holds a reference to *m_screen, so it must be destroyed before the environment that owns the
    // screen.
    std::unique_ptr<PNPBoardUpdateApplier> m_applier;
    // Gets a raw pointer to the applier, which is why cleanup resets it first.
    std::unique_ptr<PNPBoardUpdateReceiver> m_receiver;
};

void TestScreensBoardLive::initTestCase()
{
    // Turns on info messages for the screens category; the ignored-message rows match those lines
    // with QTest::ignoreMessage.
    QLoggingCategory::setFilterRules(u"pinloom.screens.info=true"_s);
}

void TestScreensBoardLive::init()
{
    ScreenTestEnvironment::Options options;
    // The tablet idiom goes with the pad board screen built below and the pad card screen the last
    // test expects.
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    // The context keeps a pointer to m_measurer, which outlives the environment because it is a
    // member of the test object.
    m_environment->screens()->context().textMeasurer = &m_measurer;
    m_environment->network().set(true, false);
    PNPinloom *pinloom = m_environment->pinloom();
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(u"m1/token"_s));
    auto *alice = PNPMember::insertNew();
    alice->setIdentifier(u"m1"_s);
    m_board = PNPBoard::boardWithName(u"Roadmap"_s, nullptr, PNPBoard::visibilityPrivate());
    m_board->setIdentifier(u"b1"_s);
    m_board->setDateLastViewed(QDateTime::currentDateTimeUtc()); // seen before: shown offline
    // Only m_board is added to alice's boards; the board built next is never attached to her.
    alice->addBoardsObject(m_board);
    auto *membership = PNPBoardMembership::insertNew();
    membership->setIdentifier(u"bm1"_s);
    membership->setMemberType(u"admin"_s);
    membership->setMember(alice);
    membership->setBoard(m_board);
    // Board b2 holds list Z and card z1. It is the target of the cross-board rows, the source of
    // "card moved here", and the owner the "another board's" rows are checked against.
    auto *other = PNPBoard::boardWithName(u"Elsewhere"_s, nullptr, PNPBoard::visibilityPrivate());
    other->setIdentifier(u"b2"_s);

    // Shown: A [a1 (ax archived) a2 a3], B [b1], C archived [c1]. Elsewhere: Z [z1].
    PNPList *a = addList(u"A"_s, m_board, 100);
    // Positions 100, 200 and 300 order the lists A, B, C. C is closed, so it is not among the
    // shown columns.
    PNPList *b = addList(u"B"_s, m_board, 200);
    PNPList *c = addList(u"C"_s, m_board, 300, true);
    // Z sits on the other board, so its position never competes with A's.
    PNPList *z = addList(u"Z"_s, other, 100);
    addCard(u"a1"_s, a, 100);
    // ax is archived and sits at 150, between a1 at 100 and a2 at 200; unarchiving it must bring
    // it back into that gap.
    addCard(u"ax"_s, a, 150, true);
    addCard(u"a2"_s, a, 200);
    addCard(u"a3"_s, a, 300);
    addCard(u"b1"_s, b, 100);
    // c1 is live but hidden, because its list C is archived.
    addCard(u"c1"_s, c, 100);
    addCard(u"z1"_s, z, 100);
    // Everything is saved before the screen exists. Any unsaved change that messages() later finds
    // can then only come from applying an update.
    QVERIFY(alice->save());
    pinloom->setAuthorizedMember(alice);

    // The navigation controller handed to the presenter takes the screen, which is why m_screen is
    // only borrowed.
    m_screen = new PNPBoardPadViewController(m_board, alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    m_screen->setVisibleHeight(600);
    m_screen->sidebar()->setViewWidth(1024);
    // Baseline: the archived card ax and the archived list C with c1 do not appear, and nothing is
    // in the sidebar's activity.
    QCOMPARE(layout(), u"A[a1,a2,a3] B[b1]"_s);
    // The applier and receiver are built only once the screen is shown. Every message from here on
    // goes receiver to applier to screen.
    m_applier = std::make_unique<PNPBoardUpdateApplier>(*m_screen);
    m_receiver = std::make_unique<PNPBoardUpdateReceiver>(m_board, m_applier.get());
}

void TestScreensBoardLive::cleanup()
{
    m_receiver.reset();
    m_applier.reset();
    // The screen is not deleted here; resetting the environment takes it down with the window.
    m_screen = nullptr;
    m_environment.reset();
}

PNPList *TestScreensBoardLive::addList(const QString &id, PNPBoard *board, double pos, bool closed)
{
    auto *list = PNPList::insertNew();
    list->setIdentifier(id);
    list->setName(id);
    list->setPos(pos);
    list->setClosed(closed);
    list->setIdBoard(board->identifier());
    list->setBoard(board);
    return list;
}

PNPCard *TestScreensBoardLive::addCard(const QString &id, PNPList *list, double pos, bool closed)
{
    auto *card = PNPCard::insertNew();
    card->setIdentifier(id);
    card->setName(id);
    card->setPos(pos);
    card->setClosed(closed);
    card->setList(list);
    card->setBoard(list->board());
    return card;
}

QString TestScreensBoardLive::layout() const
{
    // When the archived panel is shown, the columns are not read at all, so the "board archived"
    // row compares just this word.
    if (m_screen->panel() == PNPBoardViewController::Panel::Archived)
        return u"archived"_s;
    // Example result: "A[_,a2,a3] B[b1] | x2,x1", meaning a1 is being dragged and the activity
    // holds x2 then x1. A list without cards prints as "N[]".
    QStringList columns;
    for (const PNPBoardColumns::ListEntry &entry : m_screen->columns()->listsAndListPlaceholders()) {
        // An entry without a list is the slot kept for a dragged list.
        if (!entry.list) {
            columns.append(u"_"_s);
            continue;
        }
        QStringList rows;
        for (const PNPListCardsModel::Entry &row :
            m_screen->columns()->listViewForList(entry.list)->cards()->entries())
            rows.append(row.card ? row.card->identifier() : u"_"_s);
        columns.append(u"%1[%2]"_s.arg(entry.list->name(), rows.join(u',')));
    }
    QStringList actions;
    // The screen's submodels are the sidebar's actions, kept in the screen's own order, so "newest
    // first" is checked as it is shown.
    for (const PNPAction *action : m_screen->submodels())
        actions.append(action->identifier());
    if (!actions.isEmpty())
        columns.append(u"| "_s + actions.join(u','));
    return columns.join(u' ');
}

void TestScreensBoardLive::apply(const QStringList &messages)
{
    // Each text is parsed from its UTF-8 bytes into the object the receiver expects.
    for (const QString &text : messages)
        m_receiver->receivedMessage(PNPJSONParser::objectFromString(text.toUtf8()));
}

void TestScreensBoardLive::messages_data()
{
    QTest::addColumn<QString>("drag"); // "card <id>" or "list <id>": in flight when the messages arrive
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("log"); // a pattern of the log line that says why a message was ignored

    // This is init's layout. Rows that expect it change nothing on screen, and those with a log
    // pattern also check the store.
    const QString unchanged = u"A[a1,a2,a3] B[b1]"_s;
    // Cards.
    QTest::newRow("card renamed: redrawn in place")
        << QString() << QStringList { cards(uR"([{"id":"a2","name":"Renamed"}])"_s) } << unchanged
        << QString();
    // Position 250 falls between a2 at 200 and a3 at 300.
    QTest::newRow("card moved within its list")
        << QString() << QStringList { cards(uR"([{"id":"a1","pos":250}])"_s) } << u"A[a2,a1,a3] B[b1]"_s
        << QString();
    // The identifier may come as "_id". Position 50 puts a1 before b1 at 100.
    QTest::newRow("card moved to another list, named by _id")
        << QString() << QStringList { cards(uR"([{"_id":"a1","idList":"B","pos":50}])"_s) }
        << u"A[a2,a3] B[a1,b1]"_s << QString();
    // A card unknown to the store is created; at 150 it follows b1.
    QTest::newRow("card made elsewhere")
        << QString() << QStringList { cards(uR"([{"id":"n1","idList":"B","idBoard":"b1","pos":150}])"_s) }
        << u"A[a1,a2,a3] B[b1,n1]"_s << QString();
    // A new card that arrives archived is stored but not shown.
    QTest::newRow("card made archived")
        << QString() << QStringList { cards(uR"([{"id":"n1","idList":"B","pos":150,"closed":true}])"_s) }
        << unchanged << QString();
    QTest::newRow("card archived") << QString() << QStringList { cards(uR"([{"id":"a2","closed":true}])"_s) }
                                   << u"A[a1,a3] B[b1]"_s << QString();
    // ax keeps its position 150, so it reappears between a1 and a2.
    QTest::newRow("archived card unarchived at its place")
        << QString() << QStringList { cards(uR"([{"id":"ax","closed":false}])"_s) }
        << u"A[a1,ax,a2,a3] B[b1]"_s << QString();
    QTest::newRow("archived card changed")
        << QString() << QStringList { cards(uR"([{"id":"ax","name":"Still gone"}])"_s) } << unchanged
        << QString();
    // A card whose board becomes b2 leaves the columns.
    QTest::newRow("card moved to another board")
        << QString() << QStringList { cards(uR"([{"id":"a2","idBoard":"b2","idList":"Z"}])"_s) }
        << u"A[a1,a3] B[b1]"_s << QString();
    // z1 joins this board and lands after b1, because 300 is greater than 100.
    QTest::newRow("card moved here from another board")
        << QString() << QStringList { cards(uR"([{"id":"z1","idBoard":"b1","idList":"B","pos":300}])"_s) }
        << u"A[a1,a2,a3] B[b1,z1]"_s << QString();
    // c1 leaves the hidden list C; at 50 it comes before a1 at 100.
    QTest::newRow("card from an archived list into a shown one")
        << QString() << QStringList { cards(uR"([{"id":"c1","idList":"A","pos":50}])"_s) }
        << u"A[c1,a1,a2,a3] B[b1]"_s << QString();
    QTest::newRow("card deleted") << QString()
                                  << QStringList { message(
                                         u"deleteModels"_s, u"Card"_s, uR"([{"id":"a3"}])"_s) }
                                  << u"A[a1,a2] B[b1]"_s << QString();
    // The update wins over the drag: a1's placeholder is dropped and a1 lands in B at 150, after
    // b1.
    QTest::newRow("dragged card moved by someone else lands")
        << u"card a1"_s << QStringList { cards(uR"([{"id":"a1","idList":"B","pos":150}])"_s) }
        << u"A[a2,a3] B[b1,a1]"_s << QString();
    // A change that does not move the card leaves the drag alone, so a1's placeholder "_" stays
    // where a1 was.
    QTest::newRow("dragged card renamed stays in flight")
        << u"card a1"_s << QStringList { cards(uR"([{"id":"a1","name":"Renamed"}])"_s) }
        << u"A[_,a2,a3] B[b1]"_s << QString();
    QTest::newRow("dragged card archived: its placeholder goes")
        << u"card a1"_s << QStringList { cards(uR"([{"id":"a1","closed":true}])"_s) } << u"A[a2,a3] B[b1]"_s
        << QString();
    QTest::newRow("dragged card deleted: its placeholder goes")
        << u"card a1"_s << QStringList { message(u"deleteModels"_s, u"Card"_s, uR"([{"id":"a1"}])"_s) }
        << u"A[a2,a3] B[b1]"_s << QString();
    // Lists.
    QTest::newRow("list renamed") << QString() << QStringList { lists(uR"([{"id":"A","name":"Later"}])"_s) }
                                  << u"Later[a1,a2,a3] B[b1]"_s << QString();
    // Position 50 puts B before A at 100.
    QTest::newRow("list moved") << QString() << QStringList { lists(uR"([{"id":"B","pos":50}])"_s) }
                                << u"B[b1] A[a1,a2,a3]"_s << QString();
    // 150 still lies between nothing and B's 200, so the column order is unchanged.
    QTest::newRow("list moved, its place among the others the same")
        << QString() << QStringList { lists(uR"([{"id":"A","pos":150}])"_s) } << unchanged << QString();
    QTest::newRow("list archived") << QString() << QStringList { lists(uR"([{"id":"A","closed":true}])"_s) }
                                   << u"B[b1]"_s << QString();
    // C comes back last at 300, with its card c1.
    QTest::newRow("archived list unarchived")
        << QString() << QStringList { lists(uR"([{"id":"C","closed":false}])"_s) }
        << u"A[a1,a2,a3] B[b1] C[c1]"_s << QString();
    // N at 150 falls between A and B and has no cards.
    QTest::newRow("list made elsewhere")
        << QString() << QStringList { lists(uR"([{"id":"N","name":"N","idBoard":"b1","pos":150}])"_s) }
        << u"A[a1,a2,a3] N[] B[b1]"_s << QString();
    QTest::newRow("list moved to another board")
        << QString() << QStringList { lists(uR"([{"id":"A","idBoard":"b2"}])"_s) } << u"B[b1]"_s << QString();
    // The dragged list's slot is dropped, and B lands at 50, before A.
    QTest::newRow("dragged list moved by someone else lands")
        << u"list B"_s << QStringList { lists(uR"([{"id":"B","pos":50}])"_s) } << u"B[b1] A[a1,a2,a3]"_s
        << QString();
    QTest::newRow("dragged list archived: its placeholder goes")
        << u"list B"_s << QStringList { lists(uR"([{"id":"B","closed":true}])"_s) } << u"A[a1,a2,a3]"_s
        << QString();
    // Actions.
    const QString comment
        = uR"({"id":"%1","type":"commentCard","date":"2026-01-02T10:00:0%2.000Z","idMemberCreator":"m1",)"
          uR"("data":{"text":"%3","board":{"id":"%4"},"card":{"id":"a1"}}})"_s;
    // Wraps one action delta in a one-element array of Action updates.
    const auto actions = [](const QString &deltas) {
        return message(u"updateModels"_s, u"Action"_s, u"["_s + deltas + u"]"_s);
    };
    // The comment template fills in the id, the last digit of the seconds, the text and the board.
    // x2's digit 2 makes it newer than x1, and both comment on card a1.
    QTest::newRow("actions reach the activity, newest first")
        << QString()
        << QStringList { actions(comment.arg(u"x1"_s, u"1"_s, u"one"_s, u"b1"_s)),
               actions(comment.arg(u"x2"_s, u"2"_s, u"two"_s, u"b1"_s)) }
        << unchanged + u" | x2,x1"_s << QString();
    // The second message has the same id x1, so the row already shown is updated and no second row
    // appears.
    QTest::newRow("a changed action keeps its row")
        << QString()
        << QStringList { actions(comment.arg(u"x1"_s, u"1"_s, u"one"_s, u"b1"_s)),
               actions(comment.arg(u"x1"_s, u"1"_s, u"edited"_s, u"b1"_s)) }
        << unchanged + u" | x1"_s << QString();
    // An action of board b2 is dropped and the reason is logged.
    QTest::newRow("another board's action")
        << QString() << QStringList { actions(comment.arg(u"x1"_s, u"1"_s, u"one"_s, u"b2"_s)) } << unchanged
        << u"ignoring action delta \\(another board's action\\)"_s;
    // The board.
    QTest::newRow("board archived") << QString()
                                    << QStringList { message(u"updateModels"_s, u"Board"_s,
                                           uR"([{"id":"b1","closed":true}])"_s) }
                                    << u"archived"_s << QString();

    // Messages that change nothing.
    QTest::newRow("another board's card")
        << QString() << QStringList { cards(uR"([{"id":"z1","name":"Not here"}])"_s) } << unchanged
        << u"ignoring card delta \\(another board's card\\)"_s;
    // n1 exists nowhere and its list L404 is unknown, so there is nowhere to show it.
    QTest::newRow("unknown card in no known list")
        << QString() << QStringList { cards(uR"([{"id":"n1","name":"Lost","idList":"L404","pos":1}])"_s) }
        << unchanged << u"ignoring card delta \\(an unknown card in no known list\\)"_s;
    // A text position is refused outright; the card is not moved to either end.
    QTest::newRow("position as text")
        << QString() << QStringList { cards(uR"([{"id":"a1","pos":"last"}])"_s) } << unchanged
        << u"ignoring card delta \\(pos is not a number\\)"_s;
    // A null list is refused as a bad type; it does not take the card out of its list.
    QTest::newRow("list of a card null")
        << QString() << QStringList { cards(uR"([{"id":"a1","idList":null}])"_s) } << unchanged
        << u"ignoring card delta \\(idList is not a string\\)"_s;
    QTest::newRow("archived as text")
        << QString() << QStringList { cards(uR"([{"id":"a1","closed":"yes"}])"_s) } << unchanged
        << u"ignoring card delta \\(closed is not a boolean\\)"_s;
    // A delta with neither "id" nor "_id" is refused.
    QTest::newRow("delta without identifier")
        << QString() << QStringList { cards(uR"([{"idList":"B","pos":1}])"_s) } << unchanged
        << u"ignoring card delta \\(no identifier\\)"_s;
    QTest::newRow("another board's list")
        << QString() << QStringList { lists(uR"([{"id":"Z","name":"Not here"}])"_s) } << unchanged
        << u"ignoring list delta \\(another board's list\\)"_s;
    QTest::newRow("another board") << QString()
                                   << QStringList { message(u"updateModels"_s, u"Board"_s,
                                          uR"([{"id":"b2","closed":true}])"_s) }
                                   << unchanged << u"ignoring board delta \\(another board\\)"_s;
    QTest::newRow("delete of another board's card")
        << QString() << QStringList { message(u"deleteModels"_s, u"Card"_s, uR"([{"id":"z1"}])"_s) }
        << unchanged << u"ignoring card delete delta \\(another board's card\\)"_s;
    // Update 7 moves a1 to B. Update 6 is not after 7, so it is refused, and the result is 7's
    // move. With two messages, the store check in messages() is skipped.
    QTest::newRow("out of order: the older move is not applied")
        << QString()
        << QStringList { cards(uR"([{"id":"a1","idList":"B","pos":50}])"_s, 7),
               cards(uR"([{"id":"a1","idList":"A","pos":100}])"_s, 6) }
        << u"A[a2,a3] B[a1,b1]"_s << u"ignoring update 6, not after the last applied update 7"_s;
    // The same index twice: the first is applied and the second is refused. The pattern is a
    // regular expression, so it matches the start of the longer log line.
    QTest::newRow("repeated") << QString()
                              << QStringList { cards(uR"([{"id":"a1","pos":250}])"_s, 7),
                                     cards(uR"([{"id":"a1","pos":250}])"_s, 7) }
                              << u"A[a2,a1,a3] B[b1]"_s << u"ignoring update 7"_s;
}

void TestScreensBoardLive::messages()
{
    // drag is empty for rows where nothing is in flight.
    QFETCH(QString, drag);
    QFETCH(QStringList, messages);
    QFETCH(QString, layout);
    QFETCH(QString, log);

    PNPBoardColumns *columns = m_screen->columns();
    // "card a1" gives "a1". An empty drag gives an empty string, and neither branch below runs.
    const QString dragged = drag.section(u' ', 1);
    if (drag.startsWith(u"card"_s)) {
        PNPCard *card = PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(dragged);
        // The placeholder goes at the card's own list and position, as when a drag begins. The row
        // then shows "_" in place of the card.
        QVERIFY(columns->makePlaceholderForCard(card, card->list(), card->pos()));
    } else if (drag.startsWith(u"list"_s)) {
        PNPList *list = PNPManagedObjectContext::current()->objectWithIdentifier<PNPList>(dragged);
        QVERIFY(columns->makePlaceholderForList(list, list->pos()));
    }
    // QTest::ignoreMessage also fails the row if no matching info line is logged, so each reason
    // must really be reported.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(log));
    // Taken after any drag placeholder is made, so it includes the "_" slot.
    const QString before = this->layout();
    apply(messages);
    QCOMPARE(this->layout(), layout);
    // Every applied update must have been saved, and an ignored one must leave nothing unsaved.
    QVERIFY2(!PNPManagedObjectContext::current()->hasChanges(), "every update is saved");
    // Only single-message ignored rows come here. Each leaves a1 as init made it: position 100, in
    // list A, not archived.
    if (!log.isEmpty() && messages.size() == 1) {
        // Nothing of an ignored message reaches the store either.
        QCOMPARE(this->layout(), before);
        const PNPCard *a1 = PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(u"a1"_s);
        QCOMPARE(a1->pos(), 100.0);
        QCOMPARE(a1->list()->identifier(), u"A"_s);
        QVERIFY(!a1->isArchived());
    }
}

void TestScreensBoardLive::aMovedTileLeavesTheOthersAlone()
{
    PNPBoardColumns *columns = m_screen->columns();
    // Captured before the update so the same pointers can be compared afterwards.
    const QList<PNPListView *> listViews = columns->listViews();
    PNPCard *a2 = PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(u"a2"_s);
    PNPCard *b1 = PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(u"b1"_s);
    // The tiles of cards that do not move, one in each column, are kept for the identity checks
    // below.
    PNPListCardTableViewCell *a2Tile = listViews.at(0)->cards()->tileForCard(a2);
    PNPListCardTableViewCell *b1Tile = listViews.at(1)->cards()->tileForCard(b1);
    QList<int> resizedAnimated;
    // Records the animation length of every resize request the columns emit.
    connect(columns, &PNPBoardColumns::listViewNeedsResize, this,
        [&](PNPListView *, int animationMs) { resizedAnimated.append(animationMs); });

    // a1 moves from A to B at 150, after b1.
    apply({ cards(uR"([{"id":"a1","idList":"B","pos":150}])"_s) });
    QCOMPARE(layout(), u"A[a2,a3] B[b1,a1]"_s);
    QCOMPARE(columns->listViews(), listViews); // no column was built again
    QCOMPARE(listViews.at(0)->cards()->tileForCard(a2), a2Tile); // nor a tile that did not move
    QCOMPARE(listViews.at(1)->cards()->tileForCard(b1), b1Tile);
    // At least one column was resized with the cell animation length, which shows the moved tile
    // slides into place rather than jumping.
    QVERIFY(resizedAnimated.contains(PNPBoardColumns::cellAnimationMs)); // the tile slides in
    // The cards that stayed put did not turn into placeholders along the way.
    QVERIFY(!columns->isCardPlaceholder(a2) && !columns->isCardPlaceholder(b1));
}

void TestScreensBoardLive::anOpenCardScreenHearsOfItsCardsActions()
{
    // Opens a1's card screen, the one the following actions are checked against.
    m_screen->shouldDisplayCard(PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(u"a1"_s));
    // The cast fails, and the check below stops the test, if the tablet idiom did not produce the
    // pad card screen.
    auto *cardScreen = dynamic_cast<PNPCardPadViewController *>(m_screen->currentCardController());
    QVERIFY(cardScreen);
    // Builds one comment action on board b1 for a given card. All comments share one timestamp, so
    // only ids, cards and texts differ.
    const auto comment = [](const QString &id, const QString &card, const QString &text) {
        return message(u"updateModels"_s, u"Action"_s,
            uR"([{"id":"%1","type":"commentCard","date":"2026-01-02T10:00:00.000Z","idMemberCreator":"m1",)"
            uR"("data":{"text":"%3","board":{"id":"b1"},"card":{"id":"%2"}}}])"_s.arg(id, card, text));
    };
    // Lists each shown action as "id:text", so an edit is visible as a changed text.
    const auto shownActions = [cardScreen] {
        QStringList ids;
        for (const PNPAction *action : cardScreen->activityViewController()->submodels())
            ids.append(action->identifier() + u':' + action->commentText());
        return ids;
    };

    // x2 comments on a2, so a1's card screen shows only x1.
    apply({ comment(u"x1"_s, u"a1"_s, u"first"_s), comment(u"x2"_s, u"a2"_s, u"another card's"_s) });
    QCOMPARE(shownActions(), QStringList { u"x1:first"_s });
    // Sending x1 again with new text replaces the shown row instead of adding one.
    apply({ comment(u"x1"_s, u"a1"_s, u"edited"_s) });
    QCOMPARE(shownActions(), QStringList { u"x1:edited"_s });
    // Both actions are on this board, so the board's activity holds both while the card screen
    // holds one.
    QCOMPARE(layout(), u"A[a1,a2,a3] B[b1] | x2,x1"_s); // the board's activity has both
}

QTEST_MAIN(TestScreensBoardLive)
#include "tst_screens_board_live.moc"
