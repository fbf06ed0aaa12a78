// The home screens end to end against a private local service, on both layouts: a demo member signs in
// and sees his boards, opens his notifications and reads one (the service then has it read), sets his
// profile picture from a real file (the service then has a picture and serves it), and logs out (store
// and keychain emptied, back at the root screen).
#include "PNPAction.h"
#include "PNPAlertQueue.h"
#include "PNPAvatarSelectViewController.h"
#include "PNPBoard.h"
#include "PNPBoardViewController.h"
#include "PNPCardViewController.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPMediaPicker.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberImageView.h"
#include "PNPMemberMenuViewController.h"
#include "PNPNavigationController.h"
#include "PNPNotificationsViewController.h"
#include "PNPPresentation.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServiceSession.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// One data-driven slot runs twice, once per layout. Each run starts its own service process and
// screen environment, so the rows share no state.
class TestScreensHomeEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void signInReadChangePictureLogOut_data();
    void signInReadChangePictureLogOut();
};

// The tablet flag picks the boards screen subclass and how notifications and the member menu are
// reached. The phone reaches the menu through an action sheet; the tablet uses anchored calls on
// the pad subclass.
void TestScreensHomeEndToEnd::signInReadChangePictureLogOut_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

// The steps stay in one slot because each needs what the last one left behind: a signed-in member,
// loaded boards, a read notification, a changed picture. The first failed check ends the slot, so
// the later steps never run on a broken state.
void TestScreensHomeEndToEnd::signInReadChangePictureLogOut()
{
    QFETCH(bool, tablet);
    PinoraServerProcess server;
    // If the service process did not start, its error string becomes the failure message and
    // nothing else runs.
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone;
    // Pointing the site at the local service sends every request the app makes to that process.
    options.siteUrl = server.baseUrl().toString();
    ScreenTestEnvironment environment(options);
    // Checked before the keychain is written, because the keychain comparisons here and after
    // logout depend on it.
    REQUIRE_SECURE_STORE(environment);
    // The second flag is connectivity, as in the member tests where clearing it disables the
    // change-avatar button.
    environment.network().set(true, true);
    PNPinloom *pinloom = environment.pinloom();
    PNPWindowPresenter *presenter = environment.presenter();

    // Signed in, the token in the keychain, the boards listed.
    const QString token = server.logInDemo(u"bob"_s);
    // Kept for direct queries to the service, so the checks read what the service holds rather
    // than the app's own store.
    const QByteArray authorization = server.authorizationHeader(token);
    PNPMember *bob = ServiceSession::signIn(environment, token);
    QVERIFY(bob);
    pinloom->saveAuthorizationToKeychain();
    // A fresh wrapper with the same identifier reads the entry back. The logout step checks that
    // same entry is empty.
    QCOMPARE(PNPKeychainItemWrapper(environment.keychainIdentifier()).secret(), token);
    PNPMemberBoardsViewController *boards = nullptr;
    // Both screens are a PNPMemberBoardsViewController, so the rest of the slot works through the
    // base pointer. The pad one gets its member by setter, the phone one by constructor.
    if (tablet) {
        auto *pad = new PNPMemberBoardsPadViewController;
        pad->setMember(bob);
        boards = pad;
    } else {
        boards = new PNPMemberBoardsViewController(bob);
    }
    presenter->setRootNavigationController(new PNPReasonableNavigationController(boards));
    // The wait also requires no outstanding requests from the list, so the unread count taken next
    // is not raced by a refresh still in flight.
    QTRY_VERIFY_WITH_TIMEOUT(!boards->isRefreshing() && !boards->cachedSortedBoards().isEmpty()
            && pinloom->outstandingRequestCountForRequestor(boards) == 0,
        ServiceSession::timeoutMs);
    const QStringList unreadBefore
        = ServiceSession::unreadNotificationIds(server.apiUrl(), authorization, bob->identifier());
    // At least one unread notification is needed, both to choose one and for the count to drop by
    // exactly one.
    QVERIFY(!unreadBefore.isEmpty());

    // The notifications: one unread read by choosing it, which opens its board.
    if (tablet)
        qobject_cast<PNPMemberBoardsPadViewController *>(boards)->showNotificationsAt(800, 44);
    else
        boards->showNotifications();
    PNPNotificationsViewController *notifications = boards->notificationsViewController();
    QVERIFY(notifications);
    QTRY_VERIFY_WITH_TIMEOUT(
        notifications->hasLoadedFirstPageOfSubmodels() && !notifications->isLoadingSubmodels(),
        ServiceSession::timeoutMs);
    // The row < 0 condition stops the loop at the first unread entry. For rows read, unread,
    // unread, row ends as 1.
    int row = -1;
    for (int i = 0; i < notifications->submodels().size() && row < 0; ++i)
        if (notifications->submodels().at(i)->unread())
            row = i;
    QVERIFY(row >= 0);
    // The identifier and board name are read before selecting, because selecting closes the
    // notifications screen.
    const QString chosen = notifications->actionForRow(row)->identifier();
    const QString boardName = notifications->actionForRow(row)->relatedBoard()->name();
    notifications->selectRow(row);
    auto *opened
        = qobject_cast<PNPBoardViewController *>(boards->navigationController()->topViewController());
    QVERIFY(opened);
    QCOMPARE(opened->boardName(), boardName);
    // The notifications closed; what shows over the board is the notification's card, if it names one.
    for (PNPPresentation *presentation : presenter->presentations())
        QVERIFY(
            presentation->container()->topViewController() == opened->currentCardController()->cardScreen());
    // The service marks the notification read asynchronously, so this waits for it. Then the count
    // must be exactly one lower, for example 3 unread before and 2 after, so marking more than one
    // would fail.
    QTRY_VERIFY_WITH_TIMEOUT(
        !ServiceSession::unreadNotificationIds(server.apiUrl(), authorization, bob->identifier())
             .contains(chosen),
        ServiceSession::timeoutMs);
    QCOMPARE(ServiceSession::unreadNotificationIds(server.apiUrl(), authorization, bob->identifier()).size(),
        unreadBefore.size() - 1);
    // Closing the card and popping the board brings the list back to the top, which the menu step
    // below expects.
    opened->dismissCurrentCardAnimated(false, {});
    QVERIFY(presenter->presentations().isEmpty());
    boards->navigationController()->popViewControllerAnimated(false);

    // A new picture from a real file, through the layout's way to the avatar screen.
    PNPAlertQueue *alerts = environment.alerts();
    // Reused at logout for the tablet's second trip into the member menu.
    PNPMemberMenuViewController *menu = nullptr;
    if (tablet) {
        qobject_cast<PNPMemberBoardsPadViewController *>(boards)->showMemberMenu(980, 44);
        menu = qobject_cast<PNPMemberMenuViewController *>(
            presenter->topNavigationController()->topViewController());
        QVERIFY(menu);
        menu->changeAvatar();
    } else {
        boards->showMenu();
        alerts->answerActionSheet(2); // "Set Profile Picture"
    }
    auto *avatar = qobject_cast<PNPAvatarSelectViewController *>(
        presenter->topNavigationController()->topViewController());
    QVERIFY(avatar);
    QTemporaryDir files;
    const QString path = files.filePath(u"me.jpg"_s);
    // The 120 by 90 size is compared with the served image later, to tell the uploaded picture
    // apart from the demo one.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QVERIFY(image.save(path, "JPEG"));
    avatar->didTapChooseFromLibrary(500, 400);
    auto *picker = qobject_cast<PNPDesktopMediaPicker *>(environment.screens()->context().mediaPicker);
    QVERIFY(picker->isPickingFromLibrary());
    // Taken before choosing the file, so the wait below can tell when the upload has replaced it.
    const QString demoPicture = bob->avatarHash();
    picker->chooseFile(QUrl::fromLocalFile(path));
    PNPNotifyingMemberImageView *picture = avatar->memberImageView();
    // The wait needs three things: a new, non-empty hash in the store, and a view URL that names
    // that hash. Only then is the view showing the uploaded picture.
    QTRY_VERIFY_WITH_TIMEOUT(bob->avatarHash() != demoPicture && !bob->avatarHash().isEmpty()
            && picture->pictureUrl().toString().contains(bob->avatarHash()),
        ServiceSession::timeoutMs);
    // What the view reports once the picture is drawn.
    picture->pictureStatusChanged(picture->pictureUrl(), true);
    const QUrl pictureUrl = picture->pictureUrl();
    environment.clock().advance(PNPAvatarSelectViewController::finishDelayMs);
    QVERIFY(presenter->presentations().isEmpty());
    QCOMPARE(boards->memberImage()->pictureUrl(), pictureUrl);
    // The service's own record of the member must carry the same hash the app stored.
    const QString avatarHash
        = ServiceSession::get(QUrl(server.apiUrl().toString() + u"/members/me"_s), authorization)
              .object()
              .value(u"avatarHash"_s)
              .toString();
    QVERIFY(!avatarHash.isEmpty());
    QCOMPARE(avatarHash, bob->avatarHash());
    QNetworkAccessManager network;
    QNetworkReply *served = network.get(QNetworkRequest(pictureUrl));
    QTRY_VERIFY_WITH_TIMEOUT(served->isFinished(), ServiceSession::timeoutMs);
    QCOMPARE(served->error(), QNetworkReply::NoError);
    // A 120 by 90 decode shows the service serves the uploaded picture at the URL the app uses.
    QCOMPARE(QImage::fromData(served->readAll()).size(), QSize(120, 90));
    delete served;

    // Logging out empties the store and the keychain and shows the root screen.
    if (tablet) {
        qobject_cast<PNPMemberBoardsPadViewController *>(boards)->showMemberMenu(980, 44);
        menu = qobject_cast<PNPMemberMenuViewController *>(
            presenter->topNavigationController()->topViewController());
        QVERIFY(menu);
        menu->logOut();
    } else {
        boards->showMenu();
        alerts->answerActionSheet(1); // "Logout"
    }
    // Members, boards and actions must all be gone from the local store, not just the session.
    QVERIFY(PNPMember::findAll().isEmpty());
    QVERIFY(PNPBoard::findAll().isEmpty());
    QVERIFY(PNPAction::findAll().isEmpty());
    QVERIFY(!pinloom->isAuthorized());
    QVERIFY(PNPKeychainItemWrapper(environment.keychainIdentifier()).secret().isEmpty());
    QVERIFY(presenter->presentations().isEmpty());
    QCOMPARE(presenter->rootNavigationController()->depth(), 1);
    // After logout the root shows the same boards controller that was installed at sign-in, with
    // nothing pushed above it.
    QCOMPARE(presenter->rootNavigationController()->topViewController(), boards);
}

QTEST_MAIN(TestScreensHomeEndToEnd)
#include "tst_screens_home_e2e.moc"
