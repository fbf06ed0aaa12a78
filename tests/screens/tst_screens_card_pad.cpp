// The tablet card screen's controller, shown as a sheet over a root screen: the toolbar's buttons by state,
// editability and the hidden empty description, the name and description save rules, the menu's archive,
// delete and the unarchive button, where taps inside and outside the sheet go, and the tabs.
#include "CardOnBoard.h"
#include "PNPAlertQueue.h"
#include "PNPAttachmentsPadViewController.h"
#include "PNPBoardMembership.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardPadViewController.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPKeyboardTracker.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "RecordingCardDelegate.h"
#include "ScreenTestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Button = PNPCardPadViewController::HeaderButton;
using Popover = PNPCardPadViewController::Popover;
using Tap = PNPCardPadViewController::TapTarget;

namespace {
// Short name for the current managed object context, which holds the fixture's board, card and
// member.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// What the member is to the card's board.
enum class Role { Admin, Observer };

} // namespace

class TestScreensCardPad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerButtonsFollowTheState_data();
    void headerButtonsFollowTheState();
    void editabilityAndTheEmptyDescription_data();
    void editabilityAndTheEmptyDescription();
    void nameIsSavedTrimmed_data();
    void nameIsSavedTrimmed();
    void descriptionIsKeptOnlyBySave_data();
    void descriptionIsKeptOnlyBySave();
    void archiveFromTheMenuThenUnarchive();
    void slideToDeleteDeletesWithoutAsking();
    void oneMenuOrPickerAtATime();
    void tapsGoToWhatIsBeingDone_data();
    void tapsGoToWhatIsBeingDone();
    void tabContentsAreMadeOnFirstUse();
    void toolbarDocksByDragKeyboardAndRotation();

private:
    PNPCardPadViewController *open(bool online, Role role = Role::Admin);
    bool isPresented(PNPNavigationController *container) const;

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    std::unique_ptr<CardOnBoard> m_contents;
    PNPBoardMembership *m_membership = nullptr;
    RecordingCardDelegate m_delegate;
    QPointer<PNPCardPadViewController> m_screen;
};

void TestScreensCardPad::init()
{
    // Each test gets a fresh tablet environment and a card on a board whose comments and voting
    // are open to members.
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_contents = std::make_unique<CardOnBoard>(store());
    m_contents->board->setPrefsComments(u"members"_s);
    m_contents->board->setPrefsVoting(u"members"_s);
    m_contents->card->setName(u"Old name"_s);
    m_contents->card->setDesc(u"Old description"_s);
    // The board's first membership; open() sets its type to give the member its role.
    m_membership = m_contents->board->memberships().constFirst();
    // Saving here means any unsaved change seen later came from the screen, which several tests
    // check through hasChanges.
    QVERIFY(store()->save());
    // The delegate starts each test with no recorded calls.
    m_delegate.calls.clear();
}

void TestScreensCardPad::cleanup()
{
    // The fixture is released before the environment, the reverse of the order in which they were
    // created.
    m_contents.reset();
    m_environment.reset();
}

// The screen in its sheet over a root screen, appeared.
PNPCardPadViewController *TestScreensCardPad::open(bool online, Role role)
{
    m_membership->setMemberType(role == Role::Admin ? u"admin"_s : u"observer"_s);
    // QVERIFY returns from its enclosing function on failure, which requires a void function.
    // Wrapping it in a lambda lets open() return a pointer; a failed save only ends the lambda.
    [&] { QVERIFY(store()->save()); }();
    // The second flag decides whether the screen is online; later calls to set(true, false) take
    // the connection away.
    m_environment->network().set(true, online);
    // A plain root screen, over which the card screen is presented as a form sheet.
    auto *root = new PNPNavigationController(new PNPViewController);
    m_environment->presenter()->setRootNavigationController(root);
    m_screen = new PNPCardPadViewController(m_contents->card, m_contents->member);
    m_screen->setDelegate(&m_delegate);
    // The screen is presented inside its own sheet container, without animation.
    root->rootViewController()->presentViewController(
        m_screen->makeSheetContainer(), PNPPresentationStyle::FormSheet, false);
    // A 600-point view, a 100-point description page and a 50-point right column; the header
    // heights expected below follow from these numbers.
    m_screen->setViewport(600, 100, 50);
    return m_screen;
}

bool TestScreensCardPad::isPresented(PNPNavigationController *container) const
{
    // A destroyed container makes the QPointer null and counts as not presented, as does a
    // container whose presentation has ended.
    return container && container->presentation();
}

void TestScreensCardPad::headerButtonsFollowTheState_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("voting");
    QTest::addColumn<QList<Button>>("buttons");
    QTest::addColumn<QString>("statusText");

    // Every button, in the order the header lists them; the rows below use parts of this list.
    const QList<Button> all { Button::Vote, Button::DueDate, Button::Labels, Button::Members, Button::Menu };
    // Offline, no button shows, only the status text.
    QTest::newRow("offline") << false << false << Role::Admin << u"members"_s << QList<Button> {}
                             << u"OFFLINE"_s;
    QTest::newRow("open, may vote and change")
        << true << false << Role::Admin << u"members"_s << all << u""_s;
    // With voting disabled the first button, Vote, is dropped.
    QTest::newRow("open, voting disabled")
        << true << false << Role::Admin << u"disabled"_s << all.mid(1) << u""_s;
    // An observer cannot change the card, yet voting that is open to observers still leaves the
    // Vote button.
    QTest::newRow("open, observer who may vote")
        << true << false << Role::Observer << u"observers"_s << QList<Button> { Button::Vote } << u""_s;
    QTest::newRow("archived, may change")
        << true << true << Role::Admin << u"members"_s << QList<Button> { Button::Unarchive } << u""_s;
    // Without the right to change the card, an archived card shows no button, only the ARCHIVED
    // status.
    QTest::newRow("archived, read only")
        << true << true << Role::Observer << u"members"_s << QList<Button> {} << u"ARCHIVED"_s;
}

void TestScreensCardPad::headerButtonsFollowTheState()
{
    QFETCH(bool, online);
    QFETCH(bool, archived);
    QFETCH(Role, role);
    QFETCH(QString, voting);
    // The state is set before open(), whose save stores it together with the role.
    m_contents->card->setArchived(archived);
    m_contents->board->setPrefsVoting(voting);
    open(online, role);
    QTEST(m_screen->headerButtons(), "buttons");
    QTEST(m_screen->statusText(), "statusText");
}

void TestScreensCardPad::editabilityAndTheEmptyDescription_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("descriptionShown");

    // Only an editable screen shows an empty description, where it can be filled in; a card with a
    // description shows it in every case.
    QTest::newRow("online admin, empty") << true << Role::Admin << u""_s << true << true;
    QTest::newRow("offline admin, empty") << false << Role::Admin << u""_s << false << false;
    QTest::newRow("offline admin, described") << false << Role::Admin << u"Text"_s << false << true;
    QTest::newRow("online observer, empty") << true << Role::Observer << u""_s << false << false;
    QTest::newRow("online observer, described") << true << Role::Observer << u"Text"_s << false << true;
}

void TestScreensCardPad::editabilityAndTheEmptyDescription()
{
    QFETCH(bool, online);
    QFETCH(Role, role);
    QFETCH(QString, description);
    m_contents->card->setDesc(description);
    open(online, role);
    QTEST(m_screen->isEditable(), "editable");
    QTEST(m_screen->isDescriptionShown(), "descriptionShown");

    // Without editability neither field starts editing, and the pickers stay shut.
    QFETCH(bool, editable);
    // Each edit is ended before the next check, so that one field's editing cannot hide the next.
    m_screen->didTapInside(Tap::DescriptionPage);
    QCOMPARE(m_screen->isEditingDescription(), editable);
    m_screen->endEditingDescription();
    m_screen->beginEditingName();
    QCOMPARE(m_screen->isEditingName(), editable);
    m_screen->endEditingName();
    // The labels section opens the labels picker only when the card can be changed.
    m_screen->didTapInside(Tap::LabelsSection);
    QCOMPARE(m_screen->currentPopover(), editable ? Popover::Labels : Popover::None);

    // Losing the connection takes editability away at once.
    m_environment->network().set(true, false);
    QVERIFY(!m_screen->isEditable());
    QCOMPARE(m_screen->statusText(), u"OFFLINE"_s);
}

void TestScreensCardPad::nameIsSavedTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Spaces and tabs are trimmed from both ends.
    QTest::newRow("spaces trimmed") << u"  New name \t"_s << u"New name"_s;
    // A name that trims to nothing is not saved, and the old name comes back.
    QTest::newRow("emptied reverts") << u"  \t "_s << u"Old name"_s;
    // Line breaks are not trimmed: only the surrounding spaces go, leaving "\nNew\n".
    QTest::newRow("line breaks kept") << u" \nNew\n "_s << u"\nNew\n"_s;
}

void TestScreensCardPad::nameIsSavedTrimmed()
{
    QFETCH(QString, typed);
    open(true);
    // nameChanged must fire even when the stored name differs from what was typed, so the field
    // shows the stored value again.
    QSignalSpy shownAgain(m_screen, &PNPCardPadViewController::nameChanged);
    m_screen->beginEditingName();
    m_screen->nameTextChanged(typed);
    m_screen->endEditingName();
    QTEST(m_contents->card->name(), "stored");
    QTEST(m_screen->name(), "stored");
    QVERIFY(!shownAgain.isEmpty());
    // The change reached the store's saved state.
    QVERIFY(!store()->hasChanges());
}

void TestScreensCardPad::descriptionIsKeptOnlyBySave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending"); // -1: Save; else a tap (TapTarget) inside; -2: a tap outside
    QTest::addColumn<QString>("stored");

    // Save stores the text untouched, including the leading spaces and the trailing line break.
    QTest::newRow("save keeps the text as typed") << u"  *New*\n"_s << -1 << u"  *New*\n"_s;
    // Text made only of blanks is saved as empty.
    QTest::newRow("save of blank text empties it") << u" \n\t "_s << -1 << u""_s;
    // A tap anywhere other than the editor or Save ends the editing and drops the typed text.
    QTest::newRow("a tap in the header discards") << u"Changed"_s << int(Tap::Header) << u"Old description"_s;
    QTest::newRow("a tap in the content discards")
        << u"Changed"_s << int(Tap::Content) << u"Old description"_s;
    QTest::newRow("a tap outside discards") << u"Changed"_s << -2 << u"Old description"_s;
}

void TestScreensCardPad::descriptionIsKeptOnlyBySave()
{
    QFETCH(QString, typed);
    QFETCH(int, ending);
    open(true);
    // Before editing, the header sits at its minimum height and the first tab shows as selected.
    QVERIFY(!m_screen->headerViewWantsFullScreen());
    QCOMPARE(m_screen->highlightedTabIndex(), 0);

    // Tapping the page opens the editor; the header fills the screen and no tab shows selected.
    m_screen->didTapInside(Tap::DescriptionPage);
    QVERIFY(m_screen->isEditingDescription());
    QVERIFY(m_screen->headerViewWantsFullScreen());
    // The header docks at the bottom: 600 minus the toolbar height plus one, which is 557 with
    // this viewport, so the toolbar is 44 points high.
    QCOMPARE(m_screen->headerHeight(), 600 - PNPCardPadViewController::toolbarHeight + 1);
    QCOMPARE(m_screen->highlightedTabIndex(), -1);
    // Taps on Save and in the editor leave the editing alone.
    m_screen->didTapInside(Tap::SaveButton);
    m_screen->didTapInside(Tap::DescriptionField);
    QVERIFY(m_screen->isEditingDescription());

    // Only the ending -1 passes the typed text to the screen; the tap endings never do, so the old
    // description must survive them.
    if (ending == -1)
        m_screen->saveDescription(typed);
    else if (ending == -2)
        m_screen->didTapOutside();
    else
        m_screen->didTapInside(Tap(ending));
    QTEST(m_contents->card->desc(), "stored");
    QVERIFY(!m_screen->isEditingDescription());
    QVERIFY(!m_screen->headerViewWantsFullScreen());
    // Ending the editing in any of these ways returns the header to its minimum, 144 here, and
    // highlights the first tab again.
    QCOMPARE(m_screen->headerHeight(), m_screen->minimumHeaderHeight());
    QCOMPARE(m_screen->highlightedTabIndex(), 0);
    // Neither saving nor discarding closes the sheet, so the delegate receives no call.
    QVERIFY(m_delegate.calls.isEmpty());
    QVERIFY(!store()->hasChanges());
}

// The site of these tests refuses every request: failures are reported, the local change stays.
void TestScreensCardPad::archiveFromTheMenuThenUnarchive()
{
    open(true);
    // Header buttons are identified by the integer value of HeaderButton.
    m_screen->headerButtonTapped(int(Button::Menu));
    QCOMPARE(m_screen->currentPopover(), Popover::Menu);
    auto *menu = qobject_cast<PNPCardMenuPadViewController *>(
        m_screen->currentPopoverController()->topViewController());
    QVERIFY(menu);
    // The menu popover asks for 320 by 118 points.
    QCOMPARE(menu->preferredContentSize(), QSizeF(320, 118));
    QCOMPARE(menu->slideToDeleteText(), u"Slide to delete"_s);

    // Archiving closes the menu, tells the delegate, and leaves only the Unarchive button in the
    // header.
    menu->didTapArchiveButton();
    QVERIFY(m_contents->card->isArchived());
    QCOMPARE(m_screen->currentPopover(), Popover::None);
    QCOMPARE(m_delegate.calls, QStringList { u"archive"_s });
    QCOMPARE(m_screen->headerButtons(), QList<Button> { Button::Unarchive });

    m_screen->headerButtonTapped(int(Button::Unarchive));
    QVERIFY(!m_contents->card->isArchived());
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(m_delegate.calls, (QStringList { u"archive"_s, u"unarchive"_s }));
    QCOMPARE(m_screen->headerButtons(),
        (QList<Button> { Button::Vote, Button::DueDate, Button::Labels, Button::Members, Button::Menu }));
    // Both changes were saved locally before any reply arrived.
    QVERIFY(!store()->hasChanges());
    // The refused request brings up an alert, and the card stays unarchived locally.
    QTRY_VERIFY(m_environment->alerts()->isAlertShowing());
    QVERIFY(!m_contents->card->isArchived());
}

void TestScreensCardPad::slideToDeleteDeletesWithoutAsking()
{
    open(true);
    m_screen->headerButtonTapped(int(Button::Menu));
    auto *menu = qobject_cast<PNPCardMenuPadViewController *>(
        m_screen->currentPopoverController()->topViewController());
    QVERIFY(menu);
    // Sliding deletes at once: the delegate receives "delete", and the fixture's card, card-1, is
    // gone from the store with nothing left unsaved.
    menu->didSlideToDelete();
    QCOMPARE(m_delegate.calls, QStringList { u"delete"_s });
    QVERIFY(!store()->objectWithIdentifier<PNPCard>(u"card-1"_s));
    QVERIFY(!store()->hasChanges());
    // An alert may still show for the refused request, but it is not the delete confirmation.
    QVERIFY(!m_environment->alerts()->isAlertShowing()
        || m_environment->alerts()->alertTitle() != u"Confirm Delete"_s);
}

void TestScreensCardPad::oneMenuOrPickerAtATime()
{
    open(true);
    m_screen->headerButtonTapped(int(Button::Vote));
    QCOMPARE(m_screen->currentPopover(), Popover::Vote);
    QPointer<PNPNavigationController> vote = m_screen->currentPopoverController();
    // The anchor is set before the tap, so the new popover points at the button's current frame.
    m_screen->setHeaderButtonAnchor(int(Button::DueDate), QRectF(40, 300, 44, 44));
    // Opening a second popover closes the first, so only one is shown at a time.
    m_screen->headerButtonTapped(int(Button::DueDate));
    QCOMPARE(m_screen->currentPopover(), Popover::DueDate);
    QVERIFY(!isPresented(vote));
    QCOMPARE(m_screen->currentPopoverAnchor(), QRectF(40, 300, 44, 44));
    // Only the upward arrow is allowed for this popover.
    QCOMPARE(m_screen->currentPopoverArrowDirections(), int(ArrowUp));

    // After a rotation the popover points at its button where it is now.
    m_screen->setHeaderButtonAnchor(int(Button::DueDate), QRectF(60, 200, 44, 44));
    // redisplayCurrentPopover picks up the anchor that was set after the popover opened.
    m_screen->redisplayCurrentPopover();
    QCOMPARE(m_screen->currentPopoverController()->presentation()->anchor(), QRectF(60, 200, 44, 44));

    // A popover closed by a tap outside it is forgotten, and the right column redrawn.
    QSignalSpy redrawn(m_screen, &PNPCardPadViewController::rightColumnChanged);
    // The tap goes to the popover's own container; QTRY_COMPARE waits because the screen may learn
    // of the closing only later.
    m_screen->currentPopoverController()->didTapOutside();
    QTRY_COMPARE(m_screen->currentPopover(), Popover::None);
    QVERIFY(!redrawn.isEmpty());

    // Offline only the status text shows; the pickers stay shut even from the right column.
    m_environment->network().set(true, false);
    // Offline, neither the header button nor the section in the right column opens the members
    // picker.
    m_screen->headerButtonTapped(int(Button::Members));
    m_screen->didTapInside(Tap::MembersSection);
    QCOMPARE(m_screen->currentPopover(), Popover::None);
}

void TestScreensCardPad::tapsGoToWhatIsBeingDone_data()
{
    QTest::addColumn<QString>("doing"); // "", "popover", "description", "name", "comment"
    QTest::addColumn<int>("tap"); // a TapTarget inside, or -1 for a tap outside
    QTest::addColumn<QStringList>("delegateCalls");
    QTest::addColumn<QString>("stillDoing");

    // When idle, a tap outside asks the delegate to dismiss the sheet.
    QTest::newRow("outside, idle: close") << u""_s << -1 << QStringList { u"dismiss"_s } << u""_s;
    // While a popover shows, taps outside or in the content leave everything as it is.
    QTest::newRow("outside, popover: nothing") << u"popover"_s << -1 << QStringList {} << u"popover"_s;
    QTest::newRow("outside, description: ends it") << u"description"_s << -1 << QStringList {} << u""_s;
    // A name being edited is saved by a tap outside, and likewise by a tap in the content.
    QTest::newRow("outside, name: saves it") << u"name"_s << -1 << QStringList {} << u""_s;
    QTest::newRow("outside, comment: ends it") << u"comment"_s << -1 << QStringList {} << u""_s;
    QTest::newRow("inside, popover: nothing")
        << u"popover"_s << int(Tap::Content) << QStringList {} << u"popover"_s;
    QTest::newRow("inside, name: saves it") << u"name"_s << int(Tap::Content) << QStringList {} << u""_s;
    // A tap in the name field keeps the editing going, so the typed name is not yet written to the
    // card.
    QTest::newRow("inside the name field, name: keeps it")
        << u"name"_s << int(Tap::NameField) << QStringList {} << u"name"_s;
    QTest::newRow("inside the content, comment: ends it")
        << u"comment"_s << int(Tap::Content) << QStringList {} << u""_s;
    // Taps on the comment buttons keep the comment being written, while other taps in the content
    // end it.
    QTest::newRow("on the comment buttons, comment: keeps it")
        << u"comment"_s << int(Tap::ContentCommentButton) << QStringList {} << u"comment"_s;
    QTest::newRow("in LABELS, idle: the labels picker")
        << u""_s << int(Tap::LabelsSection) << QStringList {} << u"popover"_s;
    // Tapping MEMBERS while editing the name opens the picker and keeps the name editing going,
    // hence both words.
    QTest::newRow("in MEMBERS, name: the members picker")
        << u"name"_s << int(Tap::MembersSection) << QStringList {} << u"popover name"_s;
}

void TestScreensCardPad::tapsGoToWhatIsBeingDone()
{
    QFETCH(QString, doing);
    QFETCH(int, tap);
    open(true);
    PNPCardActivityViewController *activity = m_screen->activityViewController();
    QVERIFY(activity);
    // The end of comment writing is observed through this signal, which asks the activity
    // controller to stop.
    QSignalSpy commentEnded(activity, &PNPCardActivityViewController::endCommentEditingRequested);
    // Each kind of ongoing work is started before the tap; an empty string leaves the screen idle.
    if (doing == u"popover")
        m_screen->headerButtonTapped(int(Button::Menu));
    else if (doing == u"description")
        m_screen->didTapInside(Tap::DescriptionPage);
    else if (doing == u"name") {
        m_screen->beginEditingName();
        m_screen->nameTextChanged(u"Typed name"_s);
    } else if (doing == u"comment")
        activity->setAddingComment(true);

    if (tap < 0)
        m_screen->didTapOutside();
    else
        m_screen->didTapInside(Tap(tap));

    QTEST(m_delegate.calls, "delegateCalls");
    QFETCH(QString, stillDoing);
    // stillDoing names what should still be going on. A description edit never survives, and the
    // description never changes, because taps discard it.
    QCOMPARE(m_screen->currentPopover() != Popover::None, stillDoing.contains(u"popover"_s));
    QCOMPARE(m_screen->isEditingDescription(), false);
    QCOMPARE(m_screen->isEditingName(), stillDoing.contains(u"name"_s));
    if (doing == u"name")
        QCOMPARE(m_contents->card->name(), stillDoing.contains(u"name"_s) ? u"Old name"_s : u"Typed name"_s);
    if (doing == u"comment")
        QCOMPARE(commentEnded.isEmpty(), stillDoing == u"comment");
    QCOMPARE(m_contents->card->desc(), u"Old description"_s);
}

void TestScreensCardPad::tabContentsAreMadeOnFirstUse()
{
    open(true);
    // Only the activity tab's controller exists at first; the others are created the first time
    // their tab is chosen.
    QCOMPARE(m_screen->selectedTabIndex(), 0);
    QCOMPARE(m_screen->activeContentViewController(), m_screen->activityViewController());
    QVERIFY(!m_screen->checklistsViewController());
    QVERIFY(!m_screen->attachmentsViewController());
    QVERIFY(m_screen->activityViewController()->isVisible());
    // The activity controller shares the card screen's navigation controller.
    QCOMPARE(m_screen->activityViewController()->navigationController(), m_screen->navigationController());

    // Choosing the checklists tab creates its controller, shows it and hides the activity.
    m_screen->selectTab(1);
    PNPChecklistsPadViewController *checklists = m_screen->checklistsViewController();
    QVERIFY(checklists);
    QCOMPARE(m_screen->activeContentViewController(), checklists);
    QVERIFY(checklists->isVisible());
    QVERIFY(!m_screen->activityViewController()->isVisible());

    // Choosing a tab while the header fills the screen docks the toolbar in the middle again.
    m_screen->didTapInside(Tap::DescriptionPage);
    QCOMPARE(m_screen->highlightedTabIndex(), -1);
    // Choosing a tab ends the full-screen header, scrolls to the top and highlights the chosen
    // tab.
    m_screen->selectTab(2);
    QVERIFY(m_screen->attachmentsViewController());
    QVERIFY(!m_screen->headerViewWantsFullScreen());
    QCOMPARE(m_screen->scrollPosition(), 0.0);
    QCOMPARE(m_screen->highlightedTabIndex(), 2);

    // Returning to a tab reuses the controller created on its first use.
    m_screen->selectTab(1);
    QCOMPARE(m_screen->checklistsViewController(), checklists);
}

void TestScreensCardPad::toolbarDocksByDragKeyboardAndRotation()
{
    // A 600-point view, a description page of 100 and a right column of 50: the header's minimum is 144,
    // the bottom dock's header 557.
    open(true);
    // The minimum of 144 follows from the 600/100/50 viewport set in open().
    const qreal minimum = 144;
    // The view's 600 points less the 44-point toolbar, plus one, gives 557.
    const qreal bottom = 600 - PNPCardPadViewController::toolbarHeight + 1;
    QCOMPARE(m_screen->headerHeight(), minimum);
    QSignalSpy geometry(m_screen, &PNPCardPadViewController::headerGeometryChanged);

    // A fast downward drag docks at the bottom; no tab shows selected while the header fills the screen.
    m_screen->toolbarPanBegan();
    // The header follows the drag point for point, reaching 144 + 200 = 344, and reports its
    // geometry once per move.
    m_screen->toolbarPanMoved(200);
    QCOMPARE(m_screen->headerHeight(), minimum + 200);
    QCOMPARE(geometry.count(), 1);
    // A release at 1500 points per second downward docks the header at the bottom, whatever the
    // distance dragged.
    m_screen->toolbarPanEnded(1500);
    QCOMPARE(m_screen->headerHeight(), bottom);
    QVERIFY(m_screen->headerViewWantsFullScreen());
    QCOMPARE(m_screen->highlightedTabIndex(), -1);

    // A fast upward flick with the header in view docks in the middle.
    m_screen->toolbarPanBegan();
    m_screen->toolbarPanMoved(-50);
    // A fast upward release docks the header in the middle, with the content scrolled to its top.
    m_screen->toolbarPanEnded(-1500);
    QCOMPARE(m_screen->headerHeight(), minimum);
    QCOMPARE(m_screen->scrollPosition(), 0.0);
    QCOMPARE(m_screen->highlightedTabIndex(), 0);

    // The header edited at the bottom stays above the keyboard.
    m_screen->didTapInside(Tap::DescriptionPage);
    // A 200-point keyboard pushes the bottom-docked header up to 357 and leaves no height for the
    // tab's content.
    PNPScreenContext::shared().keyboard->setSimulatedHeight(200);
    QCOMPARE(m_screen->headerHeight(), bottom - 200);
    QCOMPARE(m_screen->tabContentHeight(), 0.0);
    PNPScreenContext::shared().keyboard->setSimulatedHeight(0);
    // With the keyboard gone, a tap outside ends the description editing, and the header returns
    // to its minimum.
    m_screen->didTapOutside();
    QCOMPARE(m_screen->headerHeight(), minimum);

    // A slow release with room below the toolbar stays; after turning the device the release rule runs
    // again, and with 106 points left the toolbar docks at the bottom.
    m_screen->toolbarPanBegan();
    // A 156-point drag reaches 300; released at zero speed, the header stays there, with 600 − 300
    // − 44 = 256 points below the toolbar.
    m_screen->toolbarPanMoved(156);
    m_screen->toolbarPanEnded(0);
    QCOMPARE(m_screen->headerHeight(), 300.0);
    // The device turns to a 450-point view, where 450 − 300 − 44 leaves only 106 points, so the
    // release rule docks the header at the bottom at 450 − 44 + 1 = 407.
    m_environment->screens()->device()->rotate();
    m_screen->setViewport(450, 100, 50);
    QTRY_COMPARE(m_screen->headerHeight(), 450 - PNPCardPadViewController::toolbarHeight + 1);
}

QTEST_MAIN(TestScreensCardPad)
#include "tst_screens_card_pad.moc"
