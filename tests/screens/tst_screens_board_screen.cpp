// The board screen without a service, from a board in the store: the card screen it opens and what that
// screen reports back, columns reused across reloads with their offsets, the background tap, leaving the
// board, room for the keyboard, and the sidebar's members.
#include "BoardAdminEnvironment.h"
#include "BoardContents.h"
#include "FixedTextMeasurer.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPCard.h"
#include "PNPCardPadViewController.h"
#include "PNPCardPhoneViewController.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPKeyboardTracker.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebSocket.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Idiom = PNPDeviceProfile::Idiom;

namespace {
// The screen that opened the board: it removes the board when asked.
class BoardsListStandIn : public QObject, public PNPBoardViewControllerDelegate {
public:
    // Counts requests to close the board. Board changes are ignored because no test here changes
    // the board.
    int dismissals = 0;
    void shouldDismissBoardViewController(PNPBoardViewController *) override { ++dismissals; }
    void boardViewControllerDidChangeBoard(PNPBoardViewController *, PNPBoard *) override { }
};
} // namespace

// Each test starts from a signed-in tablet environment built by init(). keyboardRoom rebuilds it
// through start() for the row's idiom.
class TestScreensBoardScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cardCallbacks_data();
    void cardCallbacks();
    void closingTheCardScreenDeselectsItsTile();
    void callbacksFromAnotherCardScreenAreRefused();
    void columnsAreReusedKeepingTheirOffsets();
    void onlyColumnsNearTheShownPartReadTheirCards();
    void scrollingToAListMovesAsLittleAsItCan_data();
    void scrollingToAListMovesAsLittleAsItCan();
    void backgroundTapEndsEditingAndHidesTheSidebar();
    void leavingTearsDownButBeingCoveredDoesNot();
    void keyboardRoom_data();
    void keyboardRoom();
    void activityEndBeforeTheFirstPageLoadsNothing();
    void membersSection();

private:
    void start(Idiom idiom = Idiom::Tablet);
    PNPList *addList(const QString &name, double pos) { return BoardContents::addList(m_board, name, pos); }
    PNPCard *addCard(PNPList *list, const QString &name, double pos, bool closed = false)
    {
        return BoardContents::addCard(m_board, list, name, pos, closed);
    }
    PNPBoardMembership *addMembership(PNPMember *member, const QString &type, bool deactivated = false);
    // Shows the board screen of the layout in the window, from the store (offline).
    PNPBoardViewController *show();
    // indexPathForCardOrNilIfNotFound gives a negative value for a card no column shows, such as
    // an archived one.
    bool isShown(PNPCard *card) const
    {
        return m_screen->columns()->indexPathForCardOrNilIfNotFound(card) >= 0;
    }

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    FixedTextMeasurer m_measurer;
    PNPMember *m_alice = nullptr;
    PNPBoard *m_board = nullptr;
    PNPBoardViewController *m_screen = nullptr; // belongs to the window's container
};

void TestScreensBoardScreen::init()
{
    start();
}

// m_screen is cleared before the environment goes, because the screen belongs to that
// environment's window. A second call replaces the environment that init() built.
void TestScreensBoardScreen::start(Idiom idiom)
{
    m_screen = nullptr;
    m_environment.reset();
    BoardContents::SignedInBoard signedIn;
    m_environment = makeBoardAdminEnvironment(idiom, false, &m_measurer, signedIn);
    QVERIFY(signedIn.alice);
    m_alice = signedIn.alice;
    m_board = signedIn.board;
}

void TestScreensBoardScreen::cleanup()
{
    m_screen = nullptr;
    m_environment.reset();
}

// The identifier is "bm-" plus the member's identifier, or "bm-none" for a membership with no
// member. Nothing is saved here; show() saves the board.
PNPBoardMembership *TestScreensBoardScreen::addMembership(
    PNPMember *member, const QString &type, bool deactivated)
{
    auto *membership = PNPBoardMembership::insertNew();
    membership->setIdentifier(u"bm-"_s + (member ? member->identifier() : u"none"_s));
    membership->setMemberType(type);
    membership->setDeactivated(deactivated);
    membership->setMember(member);
    membership->setBoard(m_board);
    return membership;
}

// Saves the board before building the screen. The screen type follows the device: pad on tablet,
// phone otherwise. The visible height of 600 is the base of the keyboardRoom numbers, which
// subtract 22 above and 22 below to leave 556.
PNPBoardViewController *TestScreensBoardScreen::show()
{
    m_board->save();
    if (m_environment->screens()->device()->isTablet())
        m_screen = new PNPBoardPadViewController(m_board, m_alice);
    else
        m_screen = new PNPBoardPhoneViewController(m_board, m_alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    m_screen->setVisibleHeight(600);
    m_screen->sidebar()->setViewWidth(1024);
    return m_screen;
}

// Before the callback the test sets the card's closed state as the card screen would have.
// Archiving hides the card but keeps its screen open. Unarchiving shows it again. Deleting closes
// the card screen whether or not the card was archived.
void TestScreensBoardScreen::cardCallbacks_data()
{
    QTest::addColumn<QString>("callback");
    QTest::addColumn<bool>("archivedBefore");
    QTest::addColumn<bool>("archivedAfter");
    QTest::addColumn<bool>("shownAfter");
    QTest::addColumn<bool>("cardScreenOpenAfter");

    QTest::newRow("archived") << u"archive"_s << false << true << false << true;
    QTest::newRow("unarchived") << u"unarchive"_s << true << false << true << true;
    QTest::newRow("deleted") << u"delete"_s << false << false << false << false;
    QTest::newRow("deleted while archived") << u"delete"_s << true << true << false << false;
}

void TestScreensBoardScreen::cardCallbacks()
{
    QFETCH(QString, callback);
    QFETCH(bool, archivedBefore);
    QFETCH(bool, archivedAfter);
    QFETCH(bool, shownAfter);
    QFETCH(bool, cardScreenOpenAfter);

    PNPList *list = addList(u"Doing"_s, 16384);
    addCard(list, u"first"_s, 100);
    PNPCard *card = addCard(list, u"chosen"_s, 200, archivedBefore);
    addCard(list, u"last"_s, 300);
    show();
    QCOMPARE(isShown(card), !archivedBefore);

    m_screen->shouldDisplayCard(card);
    PNPCardViewController *cardScreen = m_screen->currentCardController();
    QVERIFY(cardScreen);
    QCOMPARE(cardScreen->card(), card);
    card->setClosed(archivedAfter);
    if (callback == u"archive"_s)
        m_screen->cardViewControllerDidArchiveCard(cardScreen);
    else if (callback == u"unarchive"_s)
        m_screen->cardViewControllerDidUnarchiveCard(cardScreen);
    else
        m_screen->cardViewControllerWillDeleteCard(cardScreen);

    QCOMPARE(isShown(card), shownAfter);
    // "chosen" has position 200, between "first" at 100 and "last" at 300, so it returns to index
    // 1.
    if (shownAfter) // back where its position places it
        QCOMPARE(m_screen->columns()->indexPathForCard(card), 1);
    // QTRY because the card screen closes asynchronously after a delete.
    QTRY_COMPARE(m_screen->currentCardController() != nullptr, cardScreenOpenAfter);
}

// On a tablet the card screen is presented in its own navigation controller over the board's, and
// the opened card's tile stays highlighted until that screen closes.
void TestScreensBoardScreen::closingTheCardScreenDeselectsItsTile()
{
    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *card = addCard(list, u"chosen"_s, 100);
    show();
    m_screen->shouldDisplayCard(card);
    PNPListView *listView = m_screen->columns()->listViewForList(list);
    PNPListCardTableViewCell *tile = m_screen->columns()->cardViewForIndex(listView, 0);
    QVERIFY(tile->isHighlighted());
    PNPNavigationController *presented
        = m_environment->presenter()->presentedNavigationController(m_screen->navigationController());
    auto *cardScreen = qobject_cast<PNPCardPadViewController *>(presented->topViewController());
    QVERIFY(cardScreen);
    QCOMPARE(cardScreen->card(), card);

    m_screen->shouldDisplayCard(card); // a second card while one shows opens nothing
    QCOMPARE(m_screen->currentCardController(), cardScreen);

    cardScreen->didTapOutside(); // close
    QTRY_VERIFY(!m_screen->currentCardController());
    QVERIFY(!m_environment->presenter()->presentedNavigationController(m_screen->navigationController()));
    QVERIFY(!m_screen->columns()->cardViewForIndex(listView, 0)->isHighlighted());
}

// A card screen the board did not open is refused with an exception, both before and after the
// board opens its own. The refused calls leave the board's card screen in place.
void TestScreensBoardScreen::callbacksFromAnotherCardScreenAreRefused()
{
    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *card = addCard(list, u"chosen"_s, 100);
    show();
    PNPCardPhoneViewController stranger(card, m_alice);
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, m_screen->shouldDismissCardViewController(&stranger));
    m_screen->shouldDisplayCard(card);
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, m_screen->didDismissCardController(&stranger));
    QVERIFY(m_screen->currentCardController());
}

// Lists start at positions 100, 200 and 300. Moving B to 50 and archiving C gives the order B, A.
// The first two column views are kept, but each now shows the list it moved to, together with that
// list's own offset: B keeps 40 and A keeps 120.
void TestScreensBoardScreen::columnsAreReusedKeepingTheirOffsets()
{
    PNPList *a = addList(u"A"_s, 100);
    PNPList *b = addList(u"B"_s, 200);
    PNPList *c = addList(u"C"_s, 300);
    show();
    const QList<PNPListView *> before = m_screen->columns()->listViews();
    QCOMPARE(before.size(), 3);
    before.at(0)->setContentOffsetY(120);
    before.at(1)->setContentOffsetY(40);

    // B moves first and C is archived: the first two columns are reused, each list keeps its offset.
    // The view hears of the new layout only once it is whole (a narrower board met on the way would pull
    // its scroll offset back).
    b->setPos(50);
    c->setClosed(true);
    m_board->save();
    QList<qreal> announcedWidths;
    // Every layoutChanged during the reload records the content width. All of them must equal the
    // final width, so no half-built layout is announced.
    const auto recorder = connect(m_screen, &PNPBoardViewController::layoutChanged, this,
        [&] { announcedWidths.append(m_screen->contentWidth()); });
    m_screen->reloadDataAnimated(false);
    disconnect(recorder);
    QVERIFY(!announcedWidths.isEmpty());
    for (const qreal width : std::as_const(announcedWidths))
        QCOMPARE(width, m_screen->contentWidth());
    QList<PNPListView *> after = m_screen->columns()->listViews();
    QCOMPARE(after, before.mid(0, 2));
    QCOMPARE(after.at(0)->list(), b);
    QCOMPARE(after.at(0)->contentOffsetY(), 40.0);
    QCOMPARE(after.at(1)->list(), a);
    QCOMPARE(after.at(1)->contentOffsetY(), 120.0);

    // A new list gets a new column, at the top of its rows.
    PNPList *d = addList(u"D"_s, 400);
    m_board->save();
    m_screen->reloadDataAnimated(false);
    after = m_screen->columns()->listViews();
    QCOMPARE(after.size(), 3);
    QCOMPARE(after.mid(0, 2), before.mid(0, 2));
    QCOMPARE(after.at(2)->list(), d);
    QCOMPARE(after.at(2)->contentOffsetY(), 0.0);
}

// Eight lists, each with one card. Column i spans 22 + 290 i to 290 + 290 i. In 880 points,
// columns 0 to 2 show (column 2 ends at 870), and column 3 at 892 is made as the next neighbour.
void TestScreensBoardScreen::onlyColumnsNearTheShownPartReadTheirCards()
{
    for (int i = 0; i < 8; ++i)
        addCard(addList(u"L%1"_s.arg(i), 100 * (i + 1)), u"C%1"_s.arg(i), 100);
    show();
    // Columns start at 22 + 290 i: three show in 880 points, and the next one is made too.
    m_screen->setVisibleWidth(880);
    const QList<PNPListView *> columns = m_screen->columns()->listViews();
    const auto shown = [&] {
        QList<int> indexes;
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i)->isShown())
                indexes.append(i);
        return indexes;
    };
    QCOMPARE(shown(), QList<int>({ 0, 1, 2, 3 }));
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(columns.at(i)->cards()->isLoaded(), i <= 3);
    // A column not read yet stands at the full height; read, at its cards' height.
    QCOMPARE(columns.at(6)->frame().height(), m_screen->listViewHeightLimit());
    QCOMPARE(columns.at(0)->frame().height(), m_screen->heightForListView(columns.at(0)));
    QVERIFY(columns.at(0)->frame().height() < m_screen->listViewHeightLimit());
    // Asked for its rows, a column far away reads them at once.
    PNPCard *farCard = columns.at(4)->list()->openCards().first();
    QCOMPARE(m_screen->columns()->indexPathForCardOrNilIfNotFound(farCard), 0);
    QVERIFY(columns.at(4)->cards()->isLoaded());

    // Scrolled to the end: the last columns are made and read; the first ones are let go, still read.
    m_screen->setColumnAreaOffset(m_screen->contentWidth() - 880);
    QCOMPARE(shown(), QList<int>({ 4, 5, 6, 7 }));
    QVERIFY(columns.at(0)->cards()->isLoaded());
    QCOMPARE(columns.at(6)->frame().height(), m_screen->heightForListView(columns.at(6)));
}

// Each column reserves a 22-point margin on both sides. "Partly shown": at offset 290, list 3
// spans 892 to 1160, but its right margin at 1182 passes the visible end at 1170, so the view
// scrolls to 1182 − 880 = 302. From offset 882, list 1's left margin starts at 312 − 22 = 290.
void TestScreensBoardScreen::scrollingToAListMovesAsLittleAsItCan_data()
{
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<int>("list");
    QTest::addColumn<qreal>("scrolledTo"); // -1: no scroll

    // Columns at 22 + 290 i, 268 wide, in 880 points; 8 lists make 2342 points of content.
    QTest::newRow("already shown with its margins") << 0.0 << 1 << -1.0;
    QTest::newRow("to the right: its right margin at the right edge") << 0.0 << 5 << 1762.0 - 880;
    QTest::newRow("to the left: its left margin at the left edge") << 882.0 << 1 << 290.0;
    QTest::newRow("the first: the board's start") << 882.0 << 0 << 0.0;
    QTest::newRow("the last: the content's end") << 0.0 << 7 << 2342.0 - 880;
    QTest::newRow("partly shown on the right") << 290.0 << 3 << 1182.0 - 880;
}

void TestScreensBoardScreen::scrollingToAListMovesAsLittleAsItCan()
{
    QFETCH(qreal, offset);
    QFETCH(int, list);
    QFETCH(qreal, scrolledTo);
    QList<PNPList *> lists;
    for (int i = 0; i < 8; ++i)
        lists.append(addList(u"L%1"_s.arg(i), 100 * (i + 1)));
    show();
    m_screen->setVisibleWidth(880);
    m_screen->setColumnAreaOffset(offset);
    // Only a needed scroll emits scrollRequested, and its first argument is the target offset.
    QSignalSpy scrolls(m_screen, &PNPBoardViewController::scrollRequested);

    m_screen->scrollToList(lists.at(list), true);
    if (scrolledTo < 0) {
        QCOMPARE(scrolls.size(), 0);
    } else {
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(scrolls.first().at(0).toReal(), scrolledTo);
    }
}

// The sidebar is shown without animation. The background tap must close the card editor and hide
// the sidebar, this time with the sidebar's standard move duration.
void TestScreensBoardScreen::backgroundTapEndsEditingAndHidesTheSidebar()
{
    PNPList *list = addList(u"Doing"_s, 16384);
    show();
    PNPListView *listView = m_screen->columns()->listViewForList(list);
    listView->setEditorWithKeyboard(PNPListView::Editor::AddCard);
    QCOMPARE(listView->state(), PNPListView::State::AddingCard);
    m_screen->sidebar()->showSidebarAnimated(false);

    m_screen->didTapBackground();
    QCOMPARE(listView->editorWithKeyboard(), PNPListView::Editor::None);
    QVERIFY(!m_screen->sidebar()->isSidebarShowing());
    QCOMPARE(m_screen->sidebar()->animationMs(), PNPBoardSidebar::moveMs);
}

// Being covered by another screen leaves the web-socket delegate set. Only after dismiss() has
// marked the screen as dismissing, and has told the boards list once, does the next
// viewWillDisappear clear it. The order of these two calls matters.
void TestScreensBoardScreen::leavingTearsDownButBeingCoveredDoesNot()
{
    addList(u"Doing"_s, 16384);
    show();
    BoardsListStandIn boardsList;
    m_screen->setDelegate(&boardsList);
    // The board's header replaces the container's bar.
    QTRY_VERIFY(m_screen->navigationController()->isNavigationBarHidden());
    PNPWebSocket *socket = m_environment->pinloom()->webSocket();
    QCOMPARE(socket->delegate(), static_cast<PNPWebSocketDelegate *>(m_screen));

    // A screen over the board leaves it set up.
    m_screen->viewWillDisappear(false);
    QCOMPARE(socket->delegate(), static_cast<PNPWebSocketDelegate *>(m_screen));

    m_screen->dismiss();
    QVERIFY(m_screen->isDismissing());
    QCOMPARE(boardsList.dismissals, 1);
    m_screen->viewWillDisappear(false);
    QVERIFY(!socket->delegate());
}

// Tablet: 556 − 200 = 356. A card screen over the board ignores the keyboard. Phone: adding a card
// gives 568 − 20 − 22 = 526, and the keyboard takes 526 − 200 = 326. With a card screen open the
// phone keeps 526 and ignores the keyboard.
void TestScreensBoardScreen::keyboardRoom_data()
{
    QTest::addColumn<Idiom>("idiom");
    QTest::addColumn<bool>("cardOpen");
    QTest::addColumn<bool>("addingCard");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("heightWithoutKeyboard");

    // 600 visible, padding 22 above and below: 556; a keyboard of 200 leaves 356.
    QTest::newRow("tablet") << Idiom::Tablet << false << false << 356.0 << 556.0;
    QTest::newRow("tablet, card screen over the board") << Idiom::Tablet << true << false << 556.0 << 556.0;
    // Adding a card, the phone's columns take the whole 568-point screen below 20 points for the status
    // bar, less 22 at the bottom: 526.
    QTest::newRow("phone, adding a card") << Idiom::Phone << false << true << 326.0 << 526.0;
    QTest::newRow("phone, not adding") << Idiom::Phone << false << false << 556.0 << 556.0;
    QTest::newRow("phone, card screen open") << Idiom::Phone << true << true << 526.0 << 526.0;
}

void TestScreensBoardScreen::keyboardRoom()
{
    QFETCH(Idiom, idiom);
    QFETCH(bool, cardOpen);
    QFETCH(bool, addingCard);
    QFETCH(qreal, height);
    QFETCH(qreal, heightWithoutKeyboard);

    start(idiom);
    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *first = nullptr;
    // Forty cards make a tall column, so the expected heights are the limits left by the layout
    // and keyboard rather than the cards' own height. The positions start at 0, so card 0 is the
    // first card.
    for (int i = 0; i < 40; ++i) {
        PNPCard *card = addCard(list, u"card %1"_s.arg(i), i);
        first = first ? first : card;
    }
    show();
    PNPListView *listView = m_screen->columns()->listViewForList(list);
    // Opening a card ends all editing: the column begins adding under the open card screen.
    if (cardOpen)
        m_screen->shouldDisplayCard(first);
    if (addingCard)
        listView->beginAddingCardButtonPressed();
    // The keyboard height is simulated through the shared screen context, which the board reads
    // back as keyboardHeight().
    PNPScreenContext::shared().keyboard->setSimulatedHeight(200);
    QCOMPARE(m_screen->keyboardHeight(), 200.0);
    QCOMPARE(m_screen->heightForListView(listView), height);

    PNPScreenContext::shared().keyboard->setSimulatedHeight(0);
    QCOMPARE(m_screen->heightForListView(listView), heightWithoutKeyboard);
}

void TestScreensBoardScreen::activityEndBeforeTheFirstPageLoadsNothing()
{
    addList(u"Doing"_s, 16384);
    show();
    QVERIFY(!m_screen->hasLoadedFirstPageOfSubmodels()); // offline: no page was asked for
    m_screen->didScrollActivityToEnd();
    QVERIFY(!m_screen->isLoadingSubmodels());
}

// The signed-in member Alice comes from the environment and is listed first with the admin mark. A
// deactivated admin sorts last with an overlay and no admin mark, and the membership without a
// member is not listed, leaving four rows.
void TestScreensBoardScreen::membersSection()
{
    auto member = [](const QString &id, const QString &name) {
        auto *m = PNPMember::insertNew();
        m->setIdentifier(id);
        m->setFullName(name);
        return m;
    };
    addMembership(member(u"m2"_s, u"Bob Bold"_s), u"normal"_s);
    addMembership(member(u"m3"_s, u"Carol Cole"_s), u"admin"_s, true);
    addMembership(member(u"m4"_s, u"Dan Dorn"_s), u"admin"_s);
    addMembership(nullptr, u"normal"_s); // a membership whose member is not known here
    show();

    PNPBoardMembersModel *members = m_screen->sidebar()->members();
    QStringList order;
    for (int row = 0; row < members->rowCount(); ++row)
        order.append(members->memberAt(row)->fullName());
    // The signed-in member first, then admins, normal members, and deactivated ones last.
    QCOMPARE(order, (QStringList { u"Alice Able"_s, u"Dan Dorn"_s, u"Bob Bold"_s, u"Carol Cole"_s }));
    QVERIFY(members->pictureAt(0)->showsAdminIndicator());
    QVERIFY(!members->pictureAt(2)->showsAdminIndicator());
    QVERIFY(members->pictureAt(3)->showsDeactivatedOverlay());
    QVERIFY(!members->pictureAt(3)->showsAdminIndicator()); // not for a deactivated admin

    // 44-point cells 17 apart: 300 points hold 5 columns (5 × 44 + 4 × 17 = 288), centred.
    members->setWidth(300);
    QCOMPARE(members->frameForRow(1), QRectF(6 + 61, 0, 44, 44));
    QCOMPARE(members->gridHeight(), 44.0);
}

QTEST_MAIN(TestScreensBoardScreen)
#include "tst_screens_board_screen.moc"
