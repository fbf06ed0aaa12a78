// The phone card screen's controller: the menu offline and online, name editing with a line break, an empty
// name, a blank comment, deleting after "Confirm Delete", and its faults: a refused delete or archive, a
// card deleted by someone else while it shows, a card never loaded opened offline.
#include "CardOnBoard.h"
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardPhoneViewController.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPKeyboardTracker.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "RecordingCardDelegate.h"
#include "ScreenTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Shorthand for the current managed object context, the store that CardOnBoard fills and whose
// saves the screens under test react to.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

} // namespace

// One instance serves every test function, so init() and cleanup() rebuild the environment and the
// screen for each one; any member that outlives a test, such as m_delegate, has to be reset by
// hand.
class TestScreensCardPhone : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuOfflineHoldsOnlyCancel();
    void archiveFromTheMenu();
    void lineBreakFinishesTheName();
    void emptyNameKeepsTheOldOne();
    void blankCommentIsNotStored();
    void refusedDeleteKeepsTheCard();
    void refusedArchiveIsPutBack();
    void deletedElsewhereClosesWithAMessage();
    void neverLoadedCardOfflineShowsThePanel();
    void keepingARowInView_data();
    void keepingARowInView();
    void keyboardIsFollowedWhileTheScreenShows();
    void pullingPastTheTopStretchesTheCover_data();
    void pullingPastTheTopStretchesTheCover();

private:
    // Builds the phone card screen for m_card with the network in the given state, attaches the
    // recording delegate and runs it through its appearance steps.
    PNPCardPhoneViewController *open(bool online);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPCard *m_card = nullptr;
    PNPMember *m_member = nullptr;
    // Records the names of the delegate callbacks the screen makes ("archive", "unarchive",
    // "dismiss"), which the tests compare as whole lists.
    RecordingCardDelegate m_delegate;
    // Owns the screens made by open(); deletedElsewhereClosesWithAMessage leaves its screen to the
    // navigation stack instead.
    std::unique_ptr<PNPCardPhoneViewController> m_screen;
};

void TestScreensCardPhone::init()
{
    // A fresh environment for every test; CardOnBoard then fills its store with a member, a board
    // and a card on that board.
    m_environment = std::make_unique<ScreenTestEnvironment>();
    const CardOnBoard contents(store());
    m_member = contents.member;
    m_member->setFullName(u"Alice Archer"_s);
    // Comments and voting are made public on the board; archiveFromTheMenu then expects a "Vote"
    // entry in the online menu.
    contents.board->setPrefsComments(u"public"_s);
    contents.board->setPrefsVoting(u"public"_s);
    m_card = contents.card;
    m_card->setName(u"Old name"_s);
    // The name and board preferences are saved before any screen opens, so the screen reads them
    // from the store.
    QVERIFY(store()->save());
    // The delegate lives as long as the test object, so calls recorded by the previous test are
    // dropped here.
    m_delegate.calls.clear();
}

void TestScreensCardPhone::cleanup()
{
    // The screen is destroyed first, while the environment it was built in still exists.
    m_screen.reset();
    m_environment.reset();
}

PNPCardPhoneViewController *TestScreensCardPhone::open(bool online)
{
    // The second flag is the online state; open(false) gives the offline, read-only screen.
    m_environment->network().set(true, online);
    m_screen = std::make_unique<PNPCardPhoneViewController>(m_card, m_member);
    m_screen->setDelegate(&m_delegate);
    // The view lifecycle is driven by hand in the order a presenter would use: load, will appear,
    // did appear.
    m_screen->viewDidLoad();
    m_screen->viewWillAppear(false);
    m_screen->viewDidAppear(false);
    return m_screen.get();
}

void TestScreensCardPhone::menuOfflineHoldsOnlyCancel()
{
    open(false);
    // Offline the card cannot be edited, and an empty description is shown as the "No description"
    // placeholder.
    QVERIFY(!m_screen->isEditable());
    QVERIFY(m_screen->descriptionHtml().contains(u">No description<"_s));
    m_screen->openMenu();
    // Offline the action sheet is titled with the card name and offers nothing but Cancel.
    QCOMPARE(m_environment->alerts()->actionSheetTitle(), u"Old name"_s);
    QCOMPARE(m_environment->alerts()->actionSheetButtons(), QStringList { u"Cancel"_s });
}

void TestScreensCardPhone::archiveFromTheMenu()
{
    open(true);
    QVERIFY(m_screen->isEditable());
    m_screen->openMenu();
    QCOMPARE(m_environment->alerts()->actionSheetButtons(),
        (QStringList { u"Delete Card"_s, u"Archive Card"_s, u"Vote"_s, u"Cancel"_s }));
    // Index 1 picks "Archive Card" from the online button list above.
    m_environment->alerts()->answerActionSheet(1);
    QVERIFY(m_card->isArchived());
    QVERIFY(m_screen->isArchivedBadgeShown());
    // Once archived, the badge row is shown at a height of 44.
    QCOMPARE(m_screen->archivedRowHeight(), 44.0);
    QCOMPARE(m_delegate.calls, QStringList { u"archive"_s });
}

void TestScreensCardPhone::lineBreakFinishesTheName()
{
    open(true);
    m_screen->beginEditingName();
    QCOMPARE(m_screen->mode(), int(PNPCardScreenMode::EditingName));
    QCOMPARE(m_screen->rightButtonTitle(), u"Done"_s);
    // Leading spaces are trimmed and everything from the line break on is dropped; the break also
    // ends editing and brings back the menu button.
    m_screen->nameTextChanged(u"  New name\nrest"_s);
    QCOMPARE(m_card->name(), u"New name"_s);
    QCOMPARE(m_screen->mode(), int(PNPCardScreenMode::Viewing));
    QCOMPARE(m_screen->rightButtonImage(), u"menuButtonDark"_s);
}

void TestScreensCardPhone::emptyNameKeepsTheOldOne()
{
    open(true);
    m_screen->beginEditingName();
    m_screen->nameTextChanged(u"   "_s);
    // A name of only spaces is not applied when Done is tapped, so the card keeps its earlier
    // name.
    m_screen->rightButtonTapped();
    QCOMPARE(m_card->name(), u"Old name"_s);
}

void TestScreensCardPhone::blankCommentIsNotStored()
{
    open(false);
    m_screen->beginWritingComment();
    QCOMPARE(m_screen->mode(), int(PNPCardScreenMode::WritingComment));
    // Only whitespace and a line break, with the cursor at 4; tapping the right button stores
    // nothing and still returns to viewing.
    m_screen->activity()->commentEdited(u"  \n "_s, 4, 4);
    m_screen->rightButtonTapped();
    QVERIFY(m_card->localComments().isEmpty());
    QCOMPARE(m_screen->mode(), int(PNPCardScreenMode::Viewing));

    // Offline, a real comment still waits as "queued".
    m_screen->beginWritingComment();
    // Offline, a real comment is still kept locally and shows up among the activity's sorted local
    // comments.
    m_screen->activity()->commentEdited(u"Hello"_s, 5, 5);
    m_screen->rightButtonTapped();
    QCOMPARE(m_card->localComments().size(), 1);
    QCOMPARE(m_screen->activity()->cachedSortedLocalComments().size(), 1);
}

// The site of these tests refuses every request at once.
void TestScreensCardPhone::refusedDeleteKeepsTheCard()
{
    open(true);
    m_screen->openMenu();
    // Index 0 is "Delete Card", which asks for confirmation before anything is sent.
    m_environment->alerts()->answerActionSheet(0);
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Confirm Delete"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(), u"There is no way to undo this operation."_s);
    // Index 1 confirms; after the refusal the error view shows, the delegate is never told and the
    // card stays in the store, not marked deleted.
    m_environment->alerts()->answerAlert(1);
    QTRY_VERIFY(m_screen->isErrorViewShown());
    QVERIFY(m_delegate.calls.isEmpty());
    QCOMPARE(store()->objectWithIdentifier<PNPCard>(u"card-1"_s), m_card);
    QVERIFY(!m_card->isDeleted());
}

void TestScreensCardPhone::refusedArchiveIsPutBack()
{
    open(true);
    m_screen->openMenu();
    // The archive is applied at once and then undone after the refusal: the delegate hears both
    // archive and unarchive, the badge goes and the store has nothing left to save.
    m_environment->alerts()->answerActionSheet(1);
    QVERIFY(m_card->isArchived());
    QTRY_VERIFY(!m_card->isArchived());
    QVERIFY(!m_screen->isArchivedBadgeShown());
    QVERIFY(!store()->hasChanges());
    QCOMPARE(m_delegate.calls, (QStringList { u"archive"_s, u"unarchive"_s }));
    QVERIFY(m_screen->isErrorViewShown());
}

void TestScreensCardPhone::deletedElsewhereClosesWithAMessage()
{
    // Offline, and presented through the presenter rather than open(), so the screen sits in a
    // real navigation stack; the QPointer follows it in case that stack deletes it.
    m_environment->network().set(true, false);
    auto *root = new PNPNavigationController(new PNPViewController);
    m_environment->presenter()->setRootNavigationController(root);
    QPointer<PNPCardPhoneViewController> screen = new PNPCardPhoneViewController(m_card, m_member);
    screen->setDelegate(&m_delegate);
    root->rootViewController()->presentViewController(
        new PNPNavigationController(screen), PNPPresentationStyle::FullScreen, false);
    QVERIFY(screen->isVisible());

    // Deleting and saving the card while its screen shows raises the "Card Deleted" alert, after
    // which the delegate is asked to dismiss.
    store()->deleteObject(m_card);
    QVERIFY(store()->save());
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Card Deleted"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(), u"Someone else deleted this card."_s);
    QTRY_COMPARE(m_delegate.calls, QStringList { u"dismiss"_s });
}

void TestScreensCardPhone::neverLoadedCardOfflineShowsThePanel()
{
    // A card with nothing but an identifier, stored but never loaded with its contents.
    auto *stub = store()->insert<PNPCard>();
    stub->setIdentifier(u"card-from-a-notification"_s);
    QVERIFY(store()->save());
    m_card = stub;
    open(false);
    // Offline, such a card gets the NotCached panel with its two-line message.
    QCOMPARE(m_screen->panel(), PNPCardPhoneViewController::Panel::NotCached);
    QCOMPARE(m_screen->panelText(),
        u"This card has not been opened on this device yet.\nIt will load when you are online."_s);

    // Going online clears the panel at once, without reopening the screen.
    m_environment->network().set(true, true);
    QCOMPARE(m_screen->panel(), PNPCardPhoneViewController::Panel::None);
}

void TestScreensCardPhone::keepingARowInView_data()
{
    // The expected offsets fit rowTop + rowHeight / 2 - (500 - 64 - keyboard) / 2 - 64, held at 0:
    // 700 + 50 - 218 - 64 = 468, and with a keyboard of 236, 750 - 100 - 64 = 586.
    QTest::addColumn<qreal>("rowTop");
    QTest::addColumn<qreal>("rowHeight");
    QTest::addColumn<qreal>("keyboardHeight");
    QTest::addColumn<qreal>("offset");

    // A table 500 high under a bar of 64.
    QTest::newRow("centred in the visible height") << qreal(700) << qreal(100) << qreal(0) << qreal(468);
    // 125 - 218 - 64 is negative, so the offset stops at 0.
    QTest::newRow("near the top: not below 0") << qreal(100) << qreal(50) << qreal(0) << qreal(0);
    QTest::newRow("the keyboard shrinks the visible height")
        << qreal(700) << qreal(100) << qreal(236) << qreal(586);
    // A row of 437 is taller than the 436 points between the bar and the bottom, and the result is
    // -1.
    QTest::newRow("taller than the visible height: nothing moves")
        << qreal(700) << qreal(437) << qreal(0) << qreal(-1);
}

void TestScreensCardPhone::keepingARowInView()
{
    QFETCH(qreal, rowTop);
    QFETCH(qreal, rowHeight);
    QFETCH(qreal, keyboardHeight);
    // 500 and 64 are the table height and the bar height named in the data comment.
    QTEST(PNPCardPhoneViewController::offsetToKeepRowInView(rowTop, rowHeight, 500, 64, keyboardHeight),
        "offset");
}

void TestScreensCardPhone::keyboardIsFollowedWhileTheScreenShows()
{
    PNPKeyboardTracker *keyboard = PNPScreenContext::shared().keyboard;
    keyboard->setSimulatedHeight(260); // already up when the screen comes
    open(true);
    // The height is read when the screen opens, not only when the keyboard later changes.
    QCOMPARE(m_screen->keyboardHeight(), qreal(260));
    // The spy starts after open(), so it counts only the two changes made below.
    QSignalSpy changes(m_screen.get(), &PNPCardPhoneViewController::keyboardHeightChanged);
    keyboard->setSimulatedHeight(0);
    QCOMPARE(m_screen->keyboardHeight(), qreal(0));
    keyboard->setSimulatedHeight(300);
    QCOMPARE(m_screen->keyboardHeight(), qreal(300));
    QCOMPARE(changes.size(), 2);

    // Covered by another screen (the description's, say), it no longer makes room for the keyboard.
    m_screen->viewWillDisappear(false);
    // About to disappear, the screen reports 0 and ignores keyboard changes; when it appears again
    // it reads the current height.
    QCOMPARE(m_screen->keyboardHeight(), qreal(0));
    keyboard->setSimulatedHeight(200);
    QCOMPARE(m_screen->keyboardHeight(), qreal(0));
    m_screen->viewWillAppear(false);
    QCOMPARE(m_screen->keyboardHeight(), qreal(200));
    // The keyboard tracker is shared, so its height is set back to 0 for the tests that follow.
    keyboard->setSimulatedHeight(0);
}

void TestScreensCardPhone::pullingPastTheTopStretchesTheCover_data()
{
    QTest::addColumn<qreal>("overscroll");
    QTest::addColumn<QRectF>("frame");

    // A cover row 320 wide and 160 high.
    QTest::newRow("at rest") << qreal(0) << QRectF(0, 0, 320, 160);
    // Pulled 40 points, the frame grows 40 upwards and 40 in width, 20 on each side, so it stays
    // centred.
    QTest::newRow("pulled 40: taller upwards, wider on both sides")
        << qreal(40) << QRectF(-20, -40, 360, 200);
    // A negative overscroll, scrolling into the table, leaves the frame as it is at rest.
    QTest::newRow("scrolled up into the table") << qreal(-90) << QRectF(0, 0, 320, 160);
}

void TestScreensCardPhone::pullingPastTheTopStretchesTheCover()
{
    QFETCH(qreal, overscroll);
    QTEST(PNPCardPhoneViewController::coverFrame(320, 160, overscroll), "frame");
}

QTEST_MAIN(TestScreensCardPhone)
#include "tst_screens_card_phone.moc"
